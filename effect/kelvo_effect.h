// TKelvoEffect: the compiled effect script. Every script variable is a 64-bit
// float; they live in two plain records (processing and editor) so that the
// open section can zero all of them at once and none can be forgotten.
#pragma once

#include "effect/editor_state.h"
#include "effect/effect_state.h"
#include "runtime/kelvo.h"

class TKelvoEffect : public TKelvo {
 public:
  TKelvoEffect();
  ~TKelvoEffect() override = default;

  void doSlider() override;
  void doBlock() override;
  void doBlockEnd() override;
  void doSample() override;
  void doOpen() override;
  void doInit() override;
  void doGfx() override;
  void doSerialize() override;

  // Stages of the frame that keep their state in records of their own.
  void trackerInit();   // from doInit
  void trackerFrame();  // frame step 11
  void autoEqInit();    // from doInit
  void autoEqFrame();   // frame step 12

  // Fills length cells from dest with value; answers dest.
  double memSet(double dest, double value, double length);

  // Drawing primitives of the editor (every argument and result a script value).
  double gfxDrawStr(double handle);
  double gfxDrawNumber(double value, double digits);
  double gfxBlit(double image, double scale, double rotation, double offsetX, double offsetY);
  double gfxLine(double x1, double y1, double x2, double y2, double antialias);
  double gfxRect(double x, double y, double width, double height);

  EffectState s;  // processing chain: host copies, coefficients, envelopes, meters
  EditorState g;  // editor: drawing colour, hover, latch, drag and display values
};
