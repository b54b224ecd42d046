// The block section (display refresh, latency report, transport), the end of
// the block (the editor's decibel values) and the slider section.
#include "binding/quill.h"
#include "effect/display_values.h"
#include "effect/host_values.h"
#include "effect/kelvo_effect.h"
#include "effect/script_clock.h"

namespace {

constexpr double kDisplayRefreshInterval = 0.25;  // seconds of wall-clock time
constexpr double kTrackerLatency = 8192.0;        // frames the tracker delays the audio

}  // namespace

void TKelvoEffect::doBlock() {
  // Ask the host to re-read the parameters at most every 0.25 s, and only
  // when frames ran since the last request. A time of day that lies before
  // the last refresh by more than the interval means the clock was set back;
  // the throttle starts again from it rather than wait for the old time.
  const double elapsed = timeOfDaySeconds() - s.lastDisplayRefresh;
  if (elapsed > kDisplayRefreshInterval || elapsed < -kDisplayRefreshInterval) {
    if (s.displayDirty != 0.0) {
      s.displayDirty = 0.0;
      quillUpdateDisplay(plugin);
    }
    s.lastDisplayRefresh = finiteOrZero(timeOfDaySeconds());
  }

  // The latency worked out by the previous block; the host reads it itself.
  if (!scriptEquals(s.latencySamples, s.reportedLatency)) {
    s.reportedLatency = s.latencySamples;
    quillSetInitialDelay(plugin, scriptToInt(s.latencySamples));
  }

  double tempo = 0.0;
  double numerator = 0.0;
  double denominator = 0.0;
  quillGetTimeSignature(plugin, &tempo, &numerator, &denominator);
  s.hostTempo = finiteOrZero(tempo);
  s.hostTsNumerator = finiteOrZero(numerator);
  s.hostTsDenominator = finiteOrZero(denominator);
  s.playState = (quillIsPlaying(plugin) ? 1.0 : 0.0) + (quillIsRecording(plugin) ? 4.0 : 0.0);
  s.beatPosition = finiteOrZero(quillGetPpqPos(plugin));
  copyHostValues(s);

  s.latencySamples = scriptEquals(s.trackerOn, 1.0) ? kTrackerLatency : 0.0;
}

void TKelvoEffect::doBlockEnd() { updateDisplayValues(s); }

void TKelvoEffect::doSlider() { copyHostValues(s); }
