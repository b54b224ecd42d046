// One whole repaint of the editor through the Linux back end: the view's draw
// into a Cairo context on a 701 x 501 back buffer cleared to black, as the X11
// frame paints, with the images loaded by an earlier frame. At 30 frames per
// second a repaint under 3 ms keeps an open editor under a tenth of a core.
#include <benchmark/benchmark.h>
#include <cairo.h>

#include "binding/quill_view.h"
#include "effect/kelvo_effect.h"
#include "platform/gui/x11cairo/cairo_context.h"
#include "platform/vst/aeffectx.h"
#include "runtime/kelvo_handlers.h"

namespace {

intptr_t VSTCALLBACK host(AEffect*, int32_t opcode, int32_t, intptr_t, void*, float) {
  return opcode == audioMasterVersion ? 2400 : 0;
}

class OpenEditor {
 public:
  OpenEditor() : fx(new TKelvoEffect()), effect(kelvoInstantiate(fx, host)) {
    effect->dispatcher(effect, effOpen, 0, 0, nullptr, 0);
    effect->dispatcher(effect, effSetSampleRate, 0, 0, nullptr, 44100);
    effect->dispatcher(effect, effMainsChanged, 0, 1, nullptr, 0);
    view = new CQuillView(VSTGUI::CRect(0, 0, 701, 501), fx->plugin);
    surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 701, 501);
    repaint();  // loads the images
  }
  ~OpenEditor() {
    cairo_surface_destroy(surface);
    view->forget();
    effect->dispatcher(effect, effClose, 0, 0, nullptr, 0);
  }

  void repaint() {
    {
      VSTGUI::CairoDrawContext context(surface);
      context.fill(VSTGUI::CRect(0, 0, 701, 501), VSTGUI::CColor::make(0, 0, 0, 255));
      view->draw(&context);
    }
    cairo_surface_flush(surface);
  }

  TKelvoEffect* fx;
  AEffect* effect;
  CQuillView* view;
  cairo_surface_t* surface;
};

void BM_RepaintFresh(benchmark::State& state) {
  OpenEditor editor;
  for (auto _ : state) editor.repaint();
}
BENCHMARK(BM_RepaintFresh)->Unit(benchmark::kMillisecond);

// The busiest frame: AutoEQ on and unlinked, every bar shown, a drag held.
void BM_RepaintBusy(benchmark::State& state) {
  OpenEditor editor;
  TKelvoEffect& fx = *editor.fx;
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
  for (auto _ : state) editor.repaint();
}
BENCHMARK(BM_RepaintBusy)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
