// Editor writes seen from the host's side: a click goes straight into the
// slider values, no automation is sent, and the host reads the new value (and
// is asked to refresh its display once audio runs).
#include <gtest/gtest.h>

#include <vector>

#include "effect/kelvo_effect.h"
#include "platform/vst/aeffectx.h"
#include "runtime/kelvo_handlers.h"
#include "tests/binding/fake_host.h"
#include "tests/editor_effect/recording_quill.h"

namespace {

constexpr int32_t kKitLeftButton = 2;

class HostViewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    recorder() = Recorder();
    recorder().installEditorImages();
    FakeHost::get().reset();
    fx = new TKelvoEffect();
    effect = kelvoInstantiate(fx, FakeHost::callback);
    ASSERT_NE(effect, nullptr);
    effect->dispatcher(effect, effOpen, 0, 0, nullptr, 0);
    effect->dispatcher(effect, effSetSampleRate, 0, 0, nullptr, 44100);
    effect->dispatcher(effect, effMainsChanged, 0, 1, nullptr, 0);
  }
  void TearDown() override {
    effect->dispatcher(effect, effClose, 0, 0, nullptr, 0);
    EXPECT_EQ(recorder().liveBitmaps, 0);
  }

  // One repaint of the view.
  void draw() {
    recorder().drawing = true;
    kelvoOnDraw(fx->plugin, 701, 501);
    recorder().drawing = false;
  }

  void block() {
    std::vector<float> left(256, 0.1f), right(256, -0.1f);
    float* io[2] = {left.data(), right.data()};
    effect->processReplacing(effect, io, io, 256);
  }

  TKelvoEffect* fx = nullptr;  // owned by the plug-in
  AEffect* effect = nullptr;
};

TEST_F(HostViewTest, APresetClickReachesTheHostWithoutAutomation) {
  EXPECT_FLOAT_EQ(effect->getParameter(effect, 3), 24.0f / 60.0f);
  kelvoOnMouseDown(fx->plugin, 50, 10, kKitLeftButton);  // Classical
  draw();
  kelvoOnMouseUp(fx->plugin, 50, 10, 0);
  draw();
  EXPECT_EQ(fx->sliderValues[4], 18);
  EXPECT_FLOAT_EQ(effect->getParameter(effect, 3), 18.0f / 60.0f);
  EXPECT_FLOAT_EQ(effect->getParameter(effect, 9), 1.0f);  // slider 19 = 2 of 0..2
  EXPECT_EQ(FakeHost::get().count(audioMasterAutomate), 0);

  block();
  fx->s.lastDisplayRefresh = 0;  // as when a quarter second has passed
  block();
  EXPECT_GE(FakeHost::get().count(audioMasterUpdateDisplay), 1);
  EXPECT_EQ(FakeHost::get().count(audioMasterAutomate), 0);
}

TEST_F(HostViewTest, AToggleThroughTheMouseHandlersActsOncePerPress) {
  for (int press = 0; press < 3; ++press) {
    kelvoOnMouseDown(fx->plugin, 300, 210, kKitLeftButton);  // Asymmetry Tracker
    for (int i = 0; i < 4; ++i) draw();
    kelvoOnMouseMoved(fx->plugin, 305, 212, kKitLeftButton);
    draw();
    kelvoOnMouseUp(fx->plugin, 305, 212, 0);
    draw();
    EXPECT_EQ(fx->sliderValues[5], press % 2 == 0 ? 1 : 0);
  }
  EXPECT_EQ(FakeHost::get().count(audioMasterAutomate), 0);
}

TEST_F(HostViewTest, DrawingOutsideARepaintChangesSlidersButDrawsNothing) {
  kelvoOnMouseDown(fx->plugin, 120, 210, kKitLeftButton);  // velocity bar
  kelvoOnDraw(fx->plugin, 701, 501);
  EXPECT_EQ(fx->sliderValues[3], 5.5);
  EXPECT_TRUE(recorder().calls.empty());
}

}  // namespace
