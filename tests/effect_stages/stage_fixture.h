// A fresh effect instance whose stage state is zero (as after open) at a
// chosen sample rate, for driving single stages frame by frame.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "effect/kelvo_effect.h"

class StageFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    fx = std::make_unique<TKelvoEffect>();
    fx->s = EffectState{};
    fx->clearMemory();
  }

  // The chain's rate values as init derives them.
  void setRate(double rate) {
    fx->s.sampleRate = rate;
    fx->s.msSamples = rate * 0.001;
  }

  EffectState& s() { return fx->s; }

  std::unique_ptr<TKelvoEffect> fx;
};

// A small deterministic noise source in -1 .. 1.
class TestNoise {
 public:
  explicit TestNoise(uint32_t seed) : state_(seed) {}
  double next() {
    state_ = state_ * 1664525u + 1013904223u;
    return (state_ >> 8) / 8388608.0 - 1.0;
  }

 private:
  uint32_t state_;
};
