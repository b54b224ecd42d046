// The state section: sliders 1 to 64 through the state stream, written or
// read as the stream's mode says.
#include "effect/kelvo_effect.h"

void TKelvoEffect::doSerialize() {
  TKelvoFile& stream = files[0];
  s.serialIndex = 1.0;
  for (int32_t pass = 0; s.serialIndex <= 64.0 && pass < kScriptLoopLimit; ++pass) {
    double& slider = sliderValues[scriptToInt(s.serialIndex) & 0x7F];
    if (stream.mode == kFileWrite) {
      writeFileValue(stream, slider);
    } else if (stream.mode == kFileRead) {
      readFileValue(stream, slider);
    }
    s.serialIndex = finiteOrZero(s.serialIndex + 1.0);
  }
}
