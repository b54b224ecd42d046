// A runtime object with counting sections, wrapped in a real plug-in object
// so that the handlers can be called as the binding calls them.
#pragma once

#include <gtest/gtest.h>

#include "binding/quill_plugin.h"
#include "runtime/kelvo.h"

class CountingRuntime : public TKelvo {
 public:
  int slider = 0;
  int init = 0;
  int serialize = 0;
  // What doSerialize appends or reads, when set: the given sliders in order.
  std::vector<int> serialized;

  void doSlider() override { ++slider; }
  void doInit() override { ++init; }
  void doSerialize() override {
    ++serialize;
    for (int n : serialized) {
      if (files[0].mode == kFileWrite) writeFileValue(files[0], sliderValues[n]);
      if (files[0].mode == kFileRead) readFileValue(files[0], sliderValues[n]);
    }
  }
};

inline intptr_t VSTCALLBACK fixtureHost(AEffect*, int32_t opcode, int32_t, intptr_t, void*,
                                         float) {
  return opcode == audioMasterVersion ? kVstVersion : 0;
}

// A plug-in around the runtime with an empty handler table: it forwards
// nothing and does not delete the runtime. The caller deletes it.
inline CQuill* plainPlugin(TKelvo& runtime) {
  const QuillCallbacks none = {};
  CQuill* plugin = quillCreate(&runtime, &none, fixtureHost, 1,
                               static_cast<int32_t>(runtime.sliderRecords.size()));
  runtime.plugin = plugin;
  return plugin;
}

class RuntimeFixture : public ::testing::Test {
 protected:
  CountingRuntime runtime;
  CQuill* plugin = nullptr;

  // Made once the sliders are defined.
  void makePlugin() {
    plugin = plainPlugin(runtime);
    ASSERT_NE(plugin, nullptr);
  }

  void TearDown() override { delete plugin; }
};
