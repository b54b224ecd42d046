// One whole frame of the editor's drawing section, images loaded. Until the
// binding's drawing reaches the Cairo back end this runs against the tests'
// recording stand-in, so it measures the section's own work (hit tests,
// layout, formatting, table lookups) and not the rasterising.
#include <benchmark/benchmark.h>

#include "effect/kelvo_effect.h"
#include "tests/editor_effect/recording_quill.h"

namespace {

void openedEditor(TKelvoEffect& fx) {
  recorder() = Recorder();
  recorder().installEditorImages();
  fx.doOpen();
  fx.doResume();
  recorder().drawing = true;
  fx.doGfx();  // the first frame loads the images
}

void BM_DrawFrame(benchmark::State& state) {
  TKelvoEffect fx;
  openedEditor(fx);
  for (auto _ : state) {
    recorder().clearCalls();
    fx.doGfx();
  }
  recorder().drawing = false;
}
BENCHMARK(BM_DrawFrame);

// The busiest frame: AutoEQ on and unlinked, every bar shown, a drag held.
void BM_DrawFrameBusy(benchmark::State& state) {
  TKelvoEffect fx;
  openedEditor(fx);
  fx.s.autoEqOn = 1;
  fx.s.stereoLink = 0;
  fx.s.latencySamples = 8192;
  fx.sliderValues[14] = 1;
  fx.sliderValues[1] = 3;
  fx.mouseX = 120;
  fx.mouseY = 460;
  fx.mouseButtons = 1;
  for (auto _ : state) {
    recorder().clearCalls();
    fx.doGfx();
  }
  recorder().drawing = false;
}
BENCHMARK(BM_DrawFrameBusy);

}  // namespace

BENCHMARK_MAIN();
