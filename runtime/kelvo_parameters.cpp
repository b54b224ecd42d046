// Host parameters: parameter k is slider record k; the host's 0 to 1 maps
// onto the record's range and back.
#include <cmath>
#include <cstdio>

#include "runtime/kelvo.h"
#include "runtime/kelvo_handlers.h"

namespace {
// The record behind a host index, or null for an index no record has.
TKelvoSlider* recordOf(TKelvo* runtime, int32_t index) {
  if (!runtime || index < 0 || static_cast<size_t>(index) >= runtime->sliderRecords.size())
    return nullptr;
  return &runtime->sliderRecords[static_cast<size_t>(index)];
}
}  // namespace

double kelvoGetParameter(CQuill* plugin, int32_t index) {
  TKelvo* runtime = kelvoOf(plugin);
  const TKelvoSlider* r = recordOf(runtime, index);
  if (!r) return 0.0;
  const double range = r->maximum - r->minimum;
  // A one-option file list has an empty range; the host gets 0, not a NaN.
  if (range == 0.0) return 0.0;
  return (runtime->sliderValues[r->sliderNumber] - r->minimum) / range;
}

void kelvoSetParameter(CQuill* plugin, int32_t index, double value) {
  TKelvo* runtime = kelvoOf(plugin);
  const TKelvoSlider* r = recordOf(runtime, index);
  if (!r) return;
  const double scaled = value * (r->maximum - r->minimum) + r->minimum;
  // The grid is the whole multiples of the step counted from 0; halfway goes up.
  const double v = std::floor((scaled + r->step / 2.0) / r->step) * r->step;
  // A NaN or infinite host value has no place on the grid: it is dropped.
  if (!std::isfinite(v)) return;
  double& slider = runtime->sliderValues[r->sliderNumber];
  if (scriptEquals(v, slider)) return;
  slider = v;
  if (r->linkedVariable) *r->linkedVariable = v;
  runtime->doSlider();
}

void kelvoGetParameterName(CQuill* plugin, int32_t index, char* text) {
  const TKelvoSlider* r = recordOf(kelvoOf(plugin), index);
  kelvoCopyText(text, r ? r->name : std::string(), kVstMaxParamStrLen);
}

void kelvoGetParameterLabel(CQuill* plugin, int32_t index, char* text) {
  const TKelvoSlider* r = recordOf(kelvoOf(plugin), index);
  kelvoCopyText(text, r ? r->label : std::string(), kVstMaxParamStrLen);
}

void kelvoGetParameterDisplay(CQuill* plugin, int32_t index, char* text) {
  TKelvo* runtime = kelvoOf(plugin);
  const TKelvoSlider* r = recordOf(runtime, index);
  if (!r) {
    kelvoCopyText(text, std::string(), kVstMaxParamStrLen);
    return;
  }
  const double v = runtime->sliderValues[r->sliderNumber];
  if (!r->options.empty()) {
    const int32_t last = static_cast<int32_t>(r->options.size()) - 1;
    int32_t i = truncToInt32(last * (v - r->minimum) / (r->maximum - r->minimum));
    if (i < 0) i = 0;
    if (i > last) i = last;
    kelvoCopyText(text, r->options[static_cast<size_t>(i)], kVstMaxParamStrLen);
    return;
  }
  // Room for any double in "%.2f", then cut to the host's buffer.
  char formatted[400];
  std::snprintf(formatted, sizeof(formatted), "%.2f", v);
  kelvoCopyText(text, formatted, kVstMaxParamStrLen);
}
