/*
 * Adds host parameters one by one: a call stores the starting value under the slider number,
 * appends a record and, when a data folder is given, swaps the passed range for one over the files
 * found.
 */
#include "runtime/kelvo_paths.h"
#include "runtime/kelvo_sliders.h"

namespace {
const char* orEmpty(const char* text) { return text ? text : ""; }
}  // namespace

int32_t CKelvoDescription::defineSlider(int32_t sliderNumber, double* linkedVariable,
                                        double defaultValue, double minimum, double maximum,
                                        double step, const char* dataFolder,
                                        const char* spareText, const char* label,
                                        const char* name) {
  // The number must lie in 0 to 127, the bounds of the array.
  sliderValues[sliderNumber] = defaultValue;

  TKelvoSlider record;
  record.sliderNumber = sliderNumber;
  record.linkedVariable = linkedVariable;
  record.defaultValue = defaultValue;
  record.minimum = minimum;
  record.maximum = maximum;
  record.step = step;
  record.dataFolder = orEmpty(dataFolder);
  record.spareText = orEmpty(spareText);
  record.label = orEmpty(label);
  record.name = orEmpty(name);
  sliderRecords.push_back(std::move(record));

  // Refers to the stored record, since the local one was moved from; a later push_back may
  // invalidate it.
  TKelvoSlider& slider = sliderRecords.back();
  if (slider.listed == 0) {
    slider.listed = 1;
    if (!slider.dataFolder.empty()) {
      listFiles(dataFilePath(slider.dataFolder), slider.options);
      if (slider.options.empty()) slider.options.emplace_back("(No Data Files)");
      // A file-list slider ranges over its options, with a step of one half.
      slider.minimum = 0.0;
      slider.defaultValue = 0.0;
      // Options are numbered from zero: three files give 2, and the placeholder alone gives 0.
      slider.maximum = static_cast<double>(slider.options.size()) - 1.0;
      slider.step = 0.5;
    }
  }
  return static_cast<int32_t>(sliderRecords.size()) - 1;
}
