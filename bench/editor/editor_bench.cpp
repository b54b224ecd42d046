// The CPU time of one whole repaint of the editor as a host meets it: the
// editor opened through the dispatcher in a real window, the whole frame
// invalidated and painted (the view's drawing into the back buffer and the
// copy to the window), over and over. A plain program, so that the same source
// runs on the Linux build and, under Wine, on both Windows builds. Four
// scenes: a fresh editor, the busiest still frame, that frame changing in
// every repaint as it does while audio runs, and that again with two small
// exposures after each repaint (a tooltip, a menu or a host's window passing
// over the editor). On Windows also the drawing store's worst case (see
// lines_scene.h).
//
// usage: editor_bench [--repaints N] [--also-stat PATH]
// --also-stat names a /proc/PID/stat file whose process's CPU time over the
// same repaints is added (the wineserver's, when run under Wine).
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "bench/editor/repaint_timer.h"
#include "binding/quill_editor.h"
#include "effect/kelvo_effect.h"
#include "platform/gui/frame.h"
#include "platform/vst/aeffectx.h"
#include "runtime/kelvo_handlers.h"
#include "tools/host/editor_window.h"

#ifdef _WIN32
#include <windows.h>

#include "bench/editor/lines_scene.h"
#endif

namespace {

const int32_t kWarmRepaints = 20;  // loads the images and fonts first

intptr_t VSTCALLBACK host(AEffect*, int32_t opcode, int32_t, intptr_t, void*, float) {
  return opcode == audioMasterVersion ? 2400 : 0;
}

// The busiest frame: AutoEQ on and unlinked, every bar shown, a drag held.
void makeBusy(TKelvoEffect& fx) {
  fx.s.autoEqOn = 1;
  fx.s.stereoLink = 0;
  fx.s.latencySamples = 8192;
  fx.s.inPeakDbL = fx.s.outPeakDbR = -6.5;
  fx.s.gainL = 2;
  fx.s.gainDbL = 6;
  fx.s.skewL = -0.3;
  fx.sliderValues[14] = 1;
  fx.sliderValues[1] = 3;
  fx.sliderValues[32] = 1.3;
  fx.mouseX = 120;
  fx.mouseY = 460;
  fx.mouseButtons = 1;
}

// What the audio changes from one frame to the next while it runs: the
// meters, the gain and skew bars and the AutoEQ's curve.
void moveOn(TKelvoEffect& fx, int32_t frame) {
  const double t = 0.37 * frame;
  fx.s.inPeakDbL = -10 + 8 * std::sin(t);
  fx.s.inPeakDbR = -12 + 8 * std::cos(t);
  fx.s.outPeakDbL = -8 + 6 * std::sin(1.3 * t);
  fx.s.outPeakDbR = -9 + 6 * std::cos(1.3 * t);
  fx.s.gainL = fx.s.gainR = 1.5 + std::sin(t);
  fx.s.gainDbL = fx.s.gainDbR = 6 * std::log2(fx.s.gainL);
  fx.s.skewL = 0.4 * std::sin(0.7 * t);
  fx.s.skewR = -fx.s.skewL;
  fx.s.eq.eqMidGainL = 1 + 0.2 * std::sin(t);
  fx.s.eq.eqHighGainL = 1 + 0.3 * std::cos(t);
  fx.s.eq.eqMidGainR = 1 - 0.2 * std::sin(t);
  fx.s.eq.eqHighGainR = 1 - 0.3 * std::cos(t);
}

enum class Scene { kFresh, kBusy, kMoving, kExposed };

// Two 60 x 30 parts of the frame shown anew by the window system, each
// painted at once, as when a small window over the editor goes away.
void exposeTwoSmallParts(VSTGUI::CFrame& frame, EditorWindow& window) {
  const VSTGUI::CRect parts[] = {VSTGUI::CRect(100, 120, 160, 150),
                                 VSTGUI::CRect(420, 300, 480, 330)};
  for (const VSTGUI::CRect& part : parts) {
#ifdef _WIN32
    HWND child = static_cast<HWND>(frame.getNativeWindow());
    const RECT rect = {static_cast<LONG>(part.left), static_cast<LONG>(part.top),
                       static_cast<LONG>(part.right), static_cast<LONG>(part.bottom)};
    InvalidateRect(child, &rect, FALSE);
    UpdateWindow(child);
#else
    // The X11 frame turns an exposure into just this and paints at its idle.
    frame.invalidRect(part);
    frame.idle();
#endif
  }
  window.pump();
}

bool measure(const char* name, Scene scene, int32_t repaints, const char* alsoStat) {
  TKelvoEffect* fx = new TKelvoEffect();
  AEffect* effect = kelvoInstantiate(fx, host);
  effect->dispatcher(effect, effOpen, 0, 0, nullptr, 0);
  effect->dispatcher(effect, effSetSampleRate, 0, 0, nullptr, 44100);
  effect->dispatcher(effect, effSetBlockSize, 0, 512, nullptr, 0);
  effect->dispatcher(effect, effMainsChanged, 0, 1, nullptr, 0);
  if (scene != Scene::kFresh) makeBusy(*fx);

  ERect* rect = nullptr;
  effect->dispatcher(effect, effEditGetRect, 0, 0, &rect, 0);
  EditorWindow window;
  std::string error;
  bool ok = rect && window.open(rect->right - rect->left, rect->bottom - rect->top, error) &&
            effect->dispatcher(effect, effEditOpen, 0, 0, window.handle(), 0) != 0;
  CQuillEditor* editor = ok ? quillEditorOf(fx->plugin) : nullptr;
  VSTGUI::CFrame* frame = editor ? editor->getFrame() : nullptr;
  if (!frame || !frame->hasWindow()) {
    std::fprintf(stderr, "editor_bench: the editor did not open in a window %s\n", error.c_str());
    ok = false;
  }
  auto repaint = [&](int32_t serial) {
    if (scene == Scene::kMoving || scene == Scene::kExposed) moveOn(*fx, serial);
    frame->invalid();
    frame->idle();
    window.pump();
    if (scene == Scene::kExposed) exposeTwoSmallParts(*frame, window);
  };
  if (ok) timeRepaints(name, kWarmRepaints, repaints, alsoStat, repaint);
  effect->dispatcher(effect, effEditClose, 0, 0, nullptr, 0);
  window.pump();
  effect->dispatcher(effect, effClose, 0, 0, nullptr, 0);
  return ok;
}

}  // namespace

int main(int argc, char** argv) {
  int32_t repaints = 250;
  const char* alsoStat = nullptr;
  for (int i = 1; i < argc; ++i) {
    if (!std::strcmp(argv[i], "--repaints") && i + 1 < argc) {
      repaints = std::atoi(argv[++i]);
    } else if (!std::strcmp(argv[i], "--also-stat") && i + 1 < argc) {
      alsoStat = argv[++i];
    } else {
      std::fprintf(stderr, "usage: editor_bench [--repaints N] [--also-stat PATH]\n");
      return 2;
    }
  }
  if (repaints < 1 || repaints > 100000) {
    std::fprintf(stderr, "editor_bench: --repaints wants 1 to 100000\n");
    return 2;
  }
  const bool ok = measure("fresh", Scene::kFresh, repaints, alsoStat) &&
                  measure("busy", Scene::kBusy, repaints, alsoStat) &&
                  measure("moving", Scene::kMoving, repaints, alsoStat) &&
                  measure("exposed", Scene::kExposed, repaints, alsoStat);
#ifdef _WIN32
  // The editor's size, 701 x 501.
  return ok && measureLines(701, 501, repaints, alsoStat) ? 0 : 1;
#else
  return ok ? 0 : 1;
#endif
}
