// State chunks with NaN or infinite slider values, as a damaged project file
// or a careless host hands them over: such a slider keeps the value it had,
// the rest of the chunk is taken, and the host and the audio see nothing else.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "tests/effect/chain_host.h"

namespace {

float fromBits(uint32_t bits) {
  float value;
  std::memcpy(&value, &bits, sizeof(value));
  return value;
}

const float kNaN = fromBits(0x7FC00000u);
const float kNegativeNaN = fromBits(0xFFC00000u);
const float kSignallingNaN = fromBits(0x7F800001u);
const float kInf = fromBits(0x7F800000u);
const float kNegativeInf = fromBits(0xFF800000u);

// The output ceiling as the host receives it.
const float kCeiling = static_cast<float>(0.9885140203528962);

bool sameBits(const std::vector<float>& a, const std::vector<float>& b) {
  return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * sizeof(float)) == 0;
}

bool allFinite(const std::vector<float>& v) {
  for (float x : v)
    if (!std::isfinite(x)) return false;
  return true;
}

intptr_t setChunk(ChainHost& host, std::vector<float>& chunk, intptr_t bytes) {
  return host.dispatch(effSetChunk, 0, bytes, chunk.data());
}

// Everything the host reads of the parameters, as one text.
std::string parameterView(ChainHost& host) {
  std::string view;
  for (int32_t k = 0; k < host.effect->numParams; ++k) {
    char text[64] = {};
    host.dispatch(effGetParamDisplay, k, 0, text);
    view += std::to_string(host.getParameter(k)) + " " + text + "|";
  }
  return view;
}

// A made-up stereo signal with peaks above the ceiling, rendered in place.
std::vector<float> render(ChainHost& host, int32_t frames = 16384) {
  std::vector<float> left(frames), right(frames);
  for (int32_t i = 0; i < frames; ++i) {
    left[i] = static_cast<float>(1.2 * std::sin(i * 0.031) * (i % 4000 < 2000 ? 1.0 : 0.05));
    right[i] = static_cast<float>(0.7 * std::sin(i * 0.047 + 1.0));
  }
  host.process(left, right);
  left.insert(left.end(), right.begin(), right.end());
  return left;
}

// Host values that differ from the defaults, so that "kept" is not "reset".
void moveAwayFromTheDefaults(ChainHost& host) {
  host.setParameter(2, 0.5f);   // slider 3, velocity
  host.setParameter(3, 0.5f);   // slider 4, maximum boost
  host.setParameter(14, 0.3f);  // slider 15, glue percentage
  host.setParameter(16, 0.5f);  // slider 17, output volume
}

struct BadValue {
  int slider;  // 0: the marker
  float value;
};

TEST(EffectChunk, ValuesThatAreNotFiniteKeepTheSliderAndChangeNothingElse) {
  const std::vector<std::vector<BadValue>> cases = {
      {{15, kNaN}},
      {{17, kNegativeNaN}},
      {{3, kInf}},
      {{4, kNegativeInf}},
      {{5, kSignallingNaN}},
      {{40, kInf}},
      {{9, kNaN}},  // a slider that no parameter shows
      {{64, kNegativeInf}},
      {{1, kNaN}, {3, kNegativeInf}, {15, kInf}, {17, kNaN}, {64, kSignallingNaN}},
  };
  // The chunk taken: valid values unlike the instance's own.
  std::vector<float> base = ChainHost().chunk();
  ASSERT_EQ(base.size(), 65u);
  base[3] = 7.0f;
  base[4] = 12.0f;
  base[8] = 1.0f;
  base[15] = 0.9f;
  base[17] = 60.0f;

  for (const std::vector<BadValue>& bad : cases) {
    const std::string name = "slider " + std::to_string(bad[0].slider);
    ChainHost damaged, reference;
    moveAwayFromTheDefaults(damaged);
    moveAwayFromTheDefaults(reference);
    const std::vector<float> before = damaged.chunk();
    std::vector<float> withBad = base, withOld = base;
    for (const BadValue& b : bad) {
      withBad[b.slider] = b.value;
      withOld[b.slider] = before[b.slider];
    }
    EXPECT_EQ(setChunk(damaged, withBad, 260), 260) << name;
    EXPECT_EQ(setChunk(reference, withOld, 260), 260) << name;

    const std::vector<float> after = damaged.chunk();
    EXPECT_TRUE(allFinite(after)) << name;
    EXPECT_TRUE(sameBits(after, reference.chunk())) << name;
    EXPECT_EQ(after[bad[0].slider], before[bad[0].slider]) << name;
    EXPECT_EQ(after[8], 1.0f) << name << ": the rest is taken";
    EXPECT_EQ(parameterView(damaged), parameterView(reference)) << name;

    const std::vector<float> out = render(damaged);
    EXPECT_TRUE(sameBits(out, render(reference))) << name;
    EXPECT_TRUE(allFinite(out)) << name;
  }
}

// The first value must be the marker exactly; no NaN or infinity is.
TEST(EffectChunk, AMarkerThatIsNotFiniteTakesNothing) {
  for (float marker : {kNaN, kNegativeNaN, kSignallingNaN, kInf, kNegativeInf}) {
    ChainHost host;
    moveAwayFromTheDefaults(host);
    const std::vector<float> before = host.chunk();
    std::vector<float> chunk(65, 2.0f);
    chunk[0] = marker;
    EXPECT_EQ(setChunk(host, chunk, 260), 260);
    EXPECT_TRUE(sameBits(host.chunk(), before)) << marker;
  }
}

// Every size up to a little past a whole chunk, filled with NaNs and
// infinities behind the marker: the size is answered, no slider moves, and
// the parameters and the audio stay finite and within the ceiling.
TEST(EffectChunk, EverySizeFullOfNonFiniteValuesIsHarmless) {
  ChainHost host;
  moveAwayFromTheDefaults(host);
  const float fill[] = {kNaN, kNegativeInf, kInf, kNegativeNaN, kSignallingNaN};
  std::vector<float> chunk(70);
  chunk[0] = kChunkMarker;
  for (size_t i = 1; i < chunk.size(); ++i) chunk[i] = fill[i % 5];
  for (intptr_t bytes = 0; bytes <= 272; ++bytes) {
    const std::vector<float> before = host.chunk();  // the audio moves the display sliders
    EXPECT_EQ(setChunk(host, chunk, bytes), bytes);
    for (int32_t k = 0; k < host.effect->numParams; ++k)
      ASSERT_TRUE(std::isfinite(host.getParameter(k))) << bytes << " bytes, parameter " << k;
    ASSERT_TRUE(sameBits(host.chunk(), before)) << bytes << " bytes";
    const std::vector<float> out = render(host, 64);
    for (float x : out) ASSERT_TRUE(std::fabs(x) <= kCeiling) << bytes << " bytes";
  }
}

// No place to put the chunk, or no data behind a size: answered, nothing moves.
TEST(EffectChunk, NullPointersAreAnsweredAndChangeNothing) {
  ChainHost host;
  moveAwayFromTheDefaults(host);
  const std::vector<float> before = host.chunk();
  EXPECT_EQ(host.dispatch(effGetChunk, 0, 0, nullptr), 0);  // nowhere to hand it
  for (intptr_t bytes : {0, 4, 260, 1 << 20})
    EXPECT_EQ(host.dispatch(effSetChunk, 0, bytes, nullptr), bytes);
  EXPECT_TRUE(sameBits(host.chunk(), before));
}

}  // namespace
