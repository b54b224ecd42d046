// Sliders, sample channels and the effect's description: the parts of the
// runtime object that the host sees as parameters and names.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "runtime/kelvo_memory.h"

class CQuill;

constexpr int32_t kSliderCount = 128;
constexpr int32_t kMaxSampleChannels = 64;

// One record per host parameter, in definition order.
struct TKelvoSlider {
  std::vector<std::string> options;
  uint8_t listed = 0;
  int32_t sliderNumber = 0;
  double* linkedVariable = nullptr;
  double defaultValue = 0.0;
  double minimum = 0.0;
  double maximum = 0.0;
  double step = 0.0;
  std::string dataFolder;
  std::string spareText;
  std::string label;
  std::string name;
};

class CKelvoQuill : public CKelvoMemory {
 public:
  CQuill* plugin = nullptr;  // not owned
};

class CKelvoSliders : public CKelvoQuill {
 public:
  double sliderValues[kSliderCount] = {};
  virtual void doSlider() {}

 protected:
  ~CKelvoSliders() = default;
};

class CKelvoSamples : public CKelvoSliders {
 public:
  double sampleValues[kMaxSampleChannels] = {};
  virtual void doBlock() {}
  virtual void doSample() {}

 protected:
  ~CKelvoSamples() = default;
};

class CKelvoDescription : public CKelvoSamples {
 public:
  std::vector<TKelvoSlider> sliderRecords;
  std::string effectName;
  std::string productString;
  std::string vendorString;
  std::string programName;
  int32_t vendorVersion = 0;
  int32_t uniqueId = 0;
  int32_t numChannels = 0;

  // Appends a record, stores its default, lists its data folder; answers its index.
  int32_t defineSlider(int32_t sliderNumber, double* linkedVariable, double defaultValue,
                       double minimum, double maximum, double step, const char* dataFolder,
                       const char* spareText, const char* label, const char* name);

 protected:
  ~CKelvoDescription() = default;
};
