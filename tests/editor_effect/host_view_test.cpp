// Editor writes seen from the host's side: a click goes straight into the
// slider values, no automation is sent, and the host reads the new value (and
// is asked to refresh its display once audio runs).
#include <gtest/gtest.h>

#include <vector>

#include "tests/editor_effect/editor_fixture.h"

namespace {

class HostViewTest : public EditorTest {
 protected:
  void block() {
    std::vector<float> left(256, 0.1f), right(256, -0.1f);
    float* io[2] = {left.data(), right.data()};
    effect->processReplacing(effect, io, io, 256);
  }
};

TEST_F(HostViewTest, APresetClickReachesTheHostWithoutAutomation) {
  EXPECT_FLOAT_EQ(effect->getParameter(effect, 3), 24.0f / 60.0f);
  click(50, 10);  // Classical
  EXPECT_EQ(slider(4), 18);
  EXPECT_FLOAT_EQ(effect->getParameter(effect, 3), 18.0f / 60.0f);
  EXPECT_FLOAT_EQ(effect->getParameter(effect, 9), 1.0f);  // slider 19 = 2 of 0..2
  EXPECT_EQ(FakeHost::get().count(audioMasterAutomate), 0);

  block();
  fx->s.lastDisplayRefresh = 0;  // as when a quarter second has passed
  block();
  EXPECT_GE(FakeHost::get().count(audioMasterUpdateDisplay), 1);
  EXPECT_EQ(FakeHost::get().count(audioMasterAutomate), 0);
}

TEST_F(HostViewTest, AToggleThroughTheViewActsOncePerPress) {
  for (int n = 0; n < 3; ++n) {
    press(300, 210);  // Asymmetry Tracker
    frames(4);
    move(305, 212);
    frame();
    release(305, 212);
    frame();
    EXPECT_EQ(slider(5), n % 2 == 0 ? 1 : 0);
  }
  EXPECT_EQ(FakeHost::get().count(audioMasterAutomate), 0);
}

TEST_F(HostViewTest, DrawingOutsideARepaintChangesSlidersButDrawsNothing) {
  press(120, 210);  // velocity bar
  kelvoOnDraw(fx->plugin, 701, 501);
  EXPECT_EQ(slider(3), 5.5);
  EXPECT_TRUE(context.getCalls().empty());
}

}  // namespace
