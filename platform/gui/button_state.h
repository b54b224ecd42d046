// Mouse button and modifier bits handed to the views, and what a view's mouse
// handler answers.
#pragma once

#include <cstdint>

namespace VSTGUI {

enum ButtonStateBits : int32_t {
  kLButton = 1 << 1,
  kMButton = 1 << 2,
  kRButton = 1 << 3,
  kShift = 1 << 4,
  kControl = 1 << 5,
  kAlt = 1 << 6,
  kDoubleClick = 1 << 8,
};

class CButtonState {
 public:
  CButtonState(int32_t state = 0) : state(state) {}
  int32_t getButtonState() const { return state; }
  operator int32_t() const { return state; }

 private:
  int32_t state;
};

enum CMouseEventResult : int32_t {
  kMouseEventNotHandled = 0,
  kMouseEventHandled = 1,
};

}  // namespace VSTGUI
