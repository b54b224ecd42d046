// The chain renders the same bits as it always has: a fixed, made-up stereo
// signal (tones, noise, silence, a burst above the ceiling, an asymmetric
// stretch, a quiet end) goes through real instances in float and in double,
// with parameter changes, a resume and a rate change on the way, and a hash of
// every output sample and of the final state chunk is compared with the
// values this code gave when they were recorded. Any change to the chain that
// moves a single bit shows here; a deliberate change of the sound has to
// record new values.
#include <gtest/gtest.h>

#include <cinttypes>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

#include "tests/effect/chain_host.h"

namespace {

constexpr int32_t kRate = 44100;
constexpr int32_t kFrames = 6 * kRate;

// FNV-1a over bytes, 64 bits.
class Hash64 {
 public:
  void add(const void* data, size_t size) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < size; ++i) {
      value_ ^= bytes[i];
      value_ *= 0x100000001B3ull;
    }
  }
  uint64_t value() const { return value_; }

 private:
  uint64_t value_ = 0xCBF29CE484222325ull;
};

// A sine by rotation, so the signal needs no library maths and every build
// makes the same one (the cosine and sine of each step are literals).
class Oscillator {
 public:
  Oscillator(double c, double s) : c_(c), s_(s) {}
  double next() {
    const double x = x_ * c_ - y_ * s_;
    const double y = x_ * s_ + y_ * c_;
    x_ = x;
    y_ = y;
    return y;
  }

 private:
  double c_, s_, x_ = 1.0, y_ = 0.0;
};

class Lcg {
 public:
  explicit Lcg(uint32_t seed) : state_(seed) {}
  double next() {  // -1 .. 1
    state_ = state_ * 1664525u + 1013904223u;
    return (state_ >> 8) / 8388608.0 - 1.0;
  }

 private:
  uint32_t state_;
};

struct Signal {
  std::vector<double> left = std::vector<double>(kFrames), right = left;
};

// Six seconds at 44.1 kHz.
const Signal& testSignal() {
  static const Signal signal = [] {
    Signal sig;
    Oscillator a220(0.9995087954669746, 0.03133955622145082);
    Oscillator a331(0.9988881964453319, 0.0471420301025752);
    Oscillator a61(0.9999622332599967, 0.008690917884780346);
    Oscillator a2750(0.9242199358619894, 0.3818605899477717);
    Oscillator a97(0.9999045031342155, 0.013819718228585203);
    Lcg noiseL(11), noiseR(29);
    for (int32_t i = 0; i < kFrames; ++i) {
      const double t = static_cast<double>(i) / kRate;
      const double s220 = a220.next(), s331 = a331.next(), s61 = a61.next();
      const double s2750 = a2750.next(), s97 = a97.next();
      const double nL = noiseL.next(), nR = noiseR.next();
      double l = 0.0, r = 0.0;
      if (t < 1.0) {  // two tones with a little noise
        l = 0.4 * s220 + 0.02 * nL;
        r = 0.3 * s331 + 0.02 * nR;
      } else if (t < 1.8) {  // noise
        l = 0.25 * nL;
        r = 0.25 * nR;
      } else if (t < 2.6) {  // digital silence
      } else if (t < 3.1) {  // a burst far above the ceiling, offset upwards
        l = 1.6 * s220 + 0.3;
        r = 1.4 * s331 + 0.3 + 0.1 * nR;
      } else if (t < 5.0) {  // lows and highs, positive peaks larger than negative ones
        const double low = 0.5 * s61;
        l = low + 0.4 * (low > 0.0 ? low : 0.0) + 0.1 * s2750 + 0.01 * nL;
        r = 0.3 * s97 + 0.2 * s2750 * (s2750 > 0.0 ? 1.0 : 0.5);
      } else {  // quiet, so the gains boost
        l = 0.01 * s220;
        r = 0.008 * s331 + 0.001 * nR;
      }
      sig.left[i] = l;
      sig.right[i] = r;
    }
    return sig;
  }();
  return signal;
}

// Values that push the chain to its limits, where stored values become
// infinite or undefined and are stored as 0: the largest doubles (infinite as
// floats), opposite signs, subnormals, and a tone between them.
const Signal& extremeSignal() {
  static const Signal signal = [] {
    Signal sig;
    Oscillator a220(0.9995087954669746, 0.03133955622145082);
    Lcg noise(5);
    for (int32_t i = 0; i < kFrames; ++i) {
      const double tone = 0.5 * a220.next();
      const double n = noise.next();
      const int32_t part = i / (kRate / 4) % 6;
      double l = tone, r = -tone;
      if (part == 1) {
        l = r = n > 0.0 ? 1.7e308 : -1.7e308;
      } else if (part == 3) {
        l = 1.7e308 * n;
        r = -1.7e308;
      } else if (part == 5) {
        l = 1e-310 * n;
        r = 4e-320;
      }
      sig.left[i] = l;
      sig.right[i] = r;
    }
    return sig;
  }();
  return signal;
}

// Bad input as hosts may hand it over: NaN and infinite samples in bursts and
// alone, subnormal samples (of floats and of doubles), over a tone.
const Signal& badSignal() {
  static const Signal signal = [] {
    Signal sig;
    Oscillator a331(0.9988881964453319, 0.0471420301025752);
    Lcg noise(17);
    const double nan = std::nan("");
    for (int32_t i = 0; i < kFrames; ++i) {
      const double tone = 0.7 * a331.next();
      const double n = noise.next();
      double l = tone, r = 0.5 * tone + 0.1 * n;
      if (i % 44100 < 300) l = nan;
      if (i % 30000 < 40) r = n > 0.0 ? INFINITY : -INFINITY;
      if (i % 997 == 0) l = -INFINITY;
      if (i % 13 == 0) r = nan;
      if (i / 22050 % 4 == 3) {
        l = 1e-41 * n;   // a float subnormal
        r = 3e-310 * n;  // a double subnormal (0 as a float)
      }
      sig.left[i] = l;
      sig.right[i] = r;
    }
    return sig;
  }();
  return signal;
}

// What happens before the block that starts at or after `frame`.
struct Event {
  int32_t frame;
  int32_t parameter;  // -1: suspend and resume at `value` Hz; -2: a chunk with slider `value` at 0
  float value;
};

// Block sizes in turn, to cross every block boundary the chain could care about.
const std::vector<int32_t> kBlockSizes = {512, 333, 1, 64, 4096, 7, 1000};
// Empty, single-frame and huge blocks.
const std::vector<int32_t> kOddBlockSizes = {0, 1, 100000, 512, 0, 4096, 1};

struct Render {
  uint64_t samples;
  uint64_t chunk;
};

template <typename Sample>
void processBlock(AEffect* effect, Sample** ins, Sample** outs, int32_t n);

template <>
void processBlock<float>(AEffect* effect, float** ins, float** outs, int32_t n) {
  effect->processReplacing(effect, ins, outs, n);
}

template <>
void processBlock<double>(AEffect* effect, double** ins, double** outs, int32_t n) {
  effect->processDoubleReplacing(effect, ins, outs, n);
}

template <typename Sample>
Render render(const std::vector<Event>& events, const Signal& sig,
              const std::vector<int32_t>& blockSizes) {
  ChainHost host;
  std::vector<Sample> inL(kFrames), inR(kFrames), outL(kFrames), outR(kFrames);
  for (int32_t i = 0; i < kFrames; ++i) {
    inL[i] = static_cast<Sample>(sig.left[i]);
    inR[i] = static_cast<Sample>(sig.right[i]);
  }
  size_t next = 0;
  int32_t start = 0;
  for (size_t b = 0; start < kFrames; ++b) {
    for (; next < events.size() && events[next].frame <= start; ++next) {
      const Event& e = events[next];
      if (e.parameter >= 0) {
        host.setParameter(e.parameter, e.value);
      } else if (e.parameter == -2) {
        std::vector<float> values = host.chunk();
        values[static_cast<size_t>(e.value)] = 0.0f;
        host.dispatch(effSetChunk, 0, static_cast<intptr_t>(values.size() * sizeof(float)),
                      values.data());
      } else {
        host.dispatch(effMainsChanged, 0, 0);
        host.dispatch(effSetSampleRate, 0, 0, nullptr, e.value);
        host.dispatch(effMainsChanged, 0, 1);
      }
    }
    const int32_t size = blockSizes[b % blockSizes.size()];
    const int32_t n = kFrames - start < size ? kFrames - start : size;
    Sample* ins[2] = {inL.data() + start, inR.data() + start};
    Sample* outs[2] = {outL.data() + start, outR.data() + start};
    processBlock<Sample>(host.effect, ins, outs, n);
    start += n;
  }
  Hash64 samples;
  for (int32_t i = 0; i < kFrames; ++i) {
    samples.add(&outL[i], sizeof(Sample));
    samples.add(&outR[i], sizeof(Sample));
  }
  Hash64 chunk;
  const std::vector<float> values = host.chunk();
  chunk.add(values.data(), values.size() * sizeof(float));
  return {samples.value(), chunk.value()};
}

// Parameter indices as the host numbers them.
enum : int32_t {
  kMode = 0,
  kNoise = 1,
  kVelocity = 2,
  kMaxBoost = 3,
  kTracker = 4,
  kTone = 5,
  kGlueWindow = 6,
  kAutoEq = 7,
  kEqSpeed = 8,
  kEqSlope = 9,
  kSlack = 13,
  kStrength = 14,
  kSideAmount = 15,
  kOutput = 16,
  kLoudness = 17,
};

constexpr int32_t at(double seconds) { return static_cast<int32_t>(seconds * kRate); }

// Mid/side, noise floor, tracker, slow averaging, AutoEQ at each speed and
// slope, loudness; the tone on for a while; a resume (which rebuilds the
// tracker's window over its old buffers) and other parameters on the way.
const std::vector<Event> kEveryStage = {
    {0, kMode, 1.0f},           {0, kNoise, 1.0f},          {0, kTracker, 1.0f},
    {0, kSlack, 1.0f},          {0, kAutoEq, 1.0f},         {0, kLoudness, 1.0f},
    {0, kGlueWindow, 0.02f},    {at(0.5), kTone, 1.0f},     {at(1.2), kTone, 0.0f},
    {at(2.0), kEqSpeed, 0.5f},  {at(3.0), kEqSpeed, 1.0f},  {at(3.5), kEqSlope, 0.5f},
    {at(4.0), kEqSlope, 1.0f},  {at(4.2), kSideAmount, 0.7f}, {at(4.5), -1, 44100.0f},
    {at(4.8), kVelocity, 0.8f}, {at(5.2), kStrength, 0.3f}, {at(5.5), kOutput, 0.01f},
};

// Unlinked stereo with AutoEQ on its own channel gains, the tracker, a high
// boost limit, and a change of sample rate half-way.
const std::vector<Event> kUnlinked = {
    {0, kMode, 0.5f},         {0, kAutoEq, 1.0f},      {0, kEqSpeed, 1.0f},
    {0, kTracker, 1.0f},      {0, kMaxBoost, 1.0f},    {at(2.2), kEqSpeed, 0.0f},
    {at(3.3), kEqSlope, 1.0f}, {at(4.0), -1, 48000.0f}, {at(4.4), kVelocity, 0.2f},
};

// Every stage on over the extreme signal; later the slow window of zero
// frames (slider 7 at 0, which only a chunk can set) and the largest boost.
const std::vector<Event> kExtreme = {
    {0, kMode, 1.0f},        {0, kNoise, 1.0f},       {0, kTracker, 1.0f},
    {0, kSlack, 1.0f},       {0, kAutoEq, 1.0f},      {0, kLoudness, 1.0f},
    {0, kEqSpeed, 0.5f},     {at(2.0), -2, 7.0f},     {at(2.5), kMaxBoost, 1.0f},
    {at(3.0), kMode, 0.0f},  {at(3.5), kVelocity, 1.0f}, {at(4.5), kMode, 0.5f},
};

struct Expected {
  const char* name;
  const std::vector<Event>* events;
  const Signal& (*signal)();
  Render floats;
  Render doubles;
  const std::vector<int32_t>* blockSizes = &kBlockSizes;
};

// Every stage on over bad input, in odd blocks, with a sample rate of 0 for
// a while.
const std::vector<Event> kBadInput = {
    {0, kMode, 1.0f},      {0, kNoise, 1.0f},         {0, kTracker, 1.0f},
    {0, kSlack, 1.0f},     {0, kAutoEq, 1.0f},        {0, kLoudness, 1.0f},
    {at(1.5), -1, 0.0f},   {at(2.0), kTone, 1.0f},    {at(2.5), kTone, 0.0f},
    {at(3.5), -1, 44100.0f}, {at(4.5), kMode, 0.5f},
};

const std::vector<Event> kDefaults = {};

// With the tracker on, the Windows builds' cosine and sine differ from the
// Linux build's in the last bits, and so do the renders: those have values of
// their own there, the same for both Windows builds.
#ifdef _WIN32
#define LINUX_OR_WINDOWS(linux, windows) windows
#else
#define LINUX_OR_WINDOWS(linux, windows) linux
#endif

// Recorded from the chain as built before its speed work (the Windows values
// from both Windows builds, whose renders through the host were the same
// before that work and after it). The extreme values' double chunk was
// recorded again when values beyond float's range came to be stored as the
// largest float of their sign (its sliders 20 to 23 hold about 1e303 there).
const Expected kExpected[] = {
    {"defaults",
     &kDefaults,
     testSignal,
     {0x96a44c1ec27c02d6ull, 0x276e2d223f62ed7eull},
     {0xa34d78c9d0e9de3bull, 0x14ef3d4038700b1aull}},
    {"every stage",
     &kEveryStage,
     testSignal,
     {LINUX_OR_WINDOWS(0xfe73b9158db2956full, 0x6f3f41ec5360a16full),
      LINUX_OR_WINDOWS(0xc9bad21b17aa4e81ull, 0xa727bda033cb693eull)},
     {LINUX_OR_WINDOWS(0x7c3f91b8ae4e09fcull, 0xc632f1f5d006c756ull),
      LINUX_OR_WINDOWS(0xe5d5067ed0e93580ull, 0x2eba797b43f9d479ull)}},
    {"unlinked",
     &kUnlinked,
     testSignal,
     {LINUX_OR_WINDOWS(0x6225ba76bbb60cd7ull, 0xf42fee9a52d3e762ull), 0x991f26ef04aa5e20ull},
     {LINUX_OR_WINDOWS(0xb4ab8d591f88e4caull, 0x5f5cedf8a8591cd6ull), 0x26c5c64b11fe9cb7ull}},
    {"extreme values",
     &kExtreme,
     extremeSignal,
     {LINUX_OR_WINDOWS(0x0cc1e460f936e64bull, 0xa19b873a16adb366ull),
      LINUX_OR_WINDOWS(0xec1e3d09954c3643ull, 0x281ea7144b012d6eull)},
     {LINUX_OR_WINDOWS(0x7b11718f249bd3b6ull, 0x9add0b00fe6721fcull),
      LINUX_OR_WINDOWS(0x8da54a282c12dc32ull, 0x33ef1f6b79938c67ull)}},
    {"bad input",
     &kBadInput,
     badSignal,
     {LINUX_OR_WINDOWS(0x620834cf4196aef7ull, 0x1c98552fa7818a57ull),
      LINUX_OR_WINDOWS(0x4476cdd02daec90eull, 0xd1d6358587c43abaull)},
     {LINUX_OR_WINDOWS(0xe4cd3559594872afull, 0x0ddc61beb35b4372ull),
      LINUX_OR_WINDOWS(0x945b4110f7b835f6ull, 0x1a2b0b21811be819ull)},
     &kOddBlockSizes},
};

std::string hex(uint64_t v) {
  char text[32];
  std::snprintf(text, sizeof(text), "0x%016" PRIx64, v);
  return text;
}

TEST(GoldenRender, EveryConfigurationGivesTheRecordedBits) {
  for (const Expected& e : kExpected) {
    const Render f = render<float>(*e.events, e.signal(), *e.blockSizes);
    const Render d = render<double>(*e.events, e.signal(), *e.blockSizes);
    EXPECT_EQ(hex(f.samples), hex(e.floats.samples)) << e.name << ", float samples";
    EXPECT_EQ(hex(f.chunk), hex(e.floats.chunk)) << e.name << ", float chunk";
    EXPECT_EQ(hex(d.samples), hex(e.doubles.samples)) << e.name << ", double samples";
    EXPECT_EQ(hex(d.chunk), hex(e.doubles.chunk)) << e.name << ", double chunk";
  }
}

}  // namespace
