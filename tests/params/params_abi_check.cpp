// Loads the built plug-in as a host does and checks, through the VST 2.4
// ABI only, its parameters, names and state chunk, then feeds it hostile
// parameter values and chunks. Prints each failure; exits 1 when any failed.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "tools/host/host_library.h"

namespace {
// Failures are counted and the run goes on, so one run reports as many as it can. main turns the
// count into the exit code.
int gFailures = 0;

void fail(const std::string& what) {
  std::printf("FAIL: %s\n", what.c_str());
  ++gFailures;
}

void expectTrue(bool ok, const std::string& what) {
  if (!ok) fail(what);
}

void expectNear(double actual, double expected, const std::string& what) {
  // The test is written as a negated <= so that a NaN, which fails every comparison, counts as a
  // failure.
  if (!(std::fabs(actual - expected) <= 1e-6)) {
    fail(what + ": got " + std::to_string(actual) + ", want " + std::to_string(expected));
  }
}

void expectText(const std::string& actual, const std::string& expected, const std::string& what) {
  if (actual != expected) fail(what + ": got \"" + actual + "\", want \"" + expected + "\"");
}

// The callback handed to both instances. It answers the version, sample rate and block size, and 0
// for every other opcode.
intptr_t VSTCALLBACK host(AEffect*, int32_t opcode, int32_t, intptr_t, void*, float) {
  if (opcode == audioMasterVersion) return kVstVersion;
  if (opcode == audioMasterGetSampleRate) return 44100;
  if (opcode == audioMasterGetBlockSize) return 512;
  return 0;
}

// A thin wrapper over one effect, which it does not own or close. The pointer must be non-null
// before any method is called, and main checks that.
struct Plugin {
  AEffect* effect;

  intptr_t call(int32_t opcode, int32_t index = 0, intptr_t value = 0, void* ptr = nullptr,
                float opt = 0.0f) const {
    return effect->dispatcher(effect, opcode, index, value, ptr, opt);
  }

  // Asks for a text into a buffer far larger than the standard's, so that
  // a copy that ignores the cut shows up as bytes written past it.
  std::string text(int32_t opcode, int32_t index, size_t limit) const {
    char buffer[256];
    std::memset(buffer, 'X', sizeof(buffer));
    // A zero in the last byte ends the text even if the plug-in writes no terminator.
    buffer[sizeof(buffer) - 1] = 0;
    call(opcode, index, 0, buffer);
    const size_t length = strnlen(buffer, sizeof(buffer));
    // The limit counts the terminator, so the longest accepted text has limit - 1 characters.
    if (length >= limit) fail("text of opcode " + std::to_string(opcode) + " runs past its buffer");
    // Everything between the terminator and the preset last byte must still be filler. A copy that
    // pads or runs on changes at least one of these bytes.
    for (size_t i = length + 1; i < sizeof(buffer) - 1; ++i) {
      if (buffer[i] != 'X') {
        fail("opcode " + std::to_string(opcode) + " wrote past its terminator");
        break;
      }
    }
    // An overlong text is returned as empty after its failure is recorded, so callers do not work
    // with it.
    return std::string(buffer, length < limit ? length : 0);
  }

  // The plug-in answers with a pointer to its own memory and a size in bytes. The values are
  // copied at once, so a chunk can be compared with later ones whatever the plug-in does with that
  // memory. No data gives an empty vector.
  std::vector<float> chunk() const {
    void* data = nullptr;
    const intptr_t size = call(effGetChunk, 0, 0, &data);
    if (size <= 0 || !data) return {};
    const float* values = static_cast<const float*>(data);
    return std::vector<float>(values, values + size / 4);
  }

  intptr_t setChunk(const void* data, intptr_t size) const {
    return call(effSetChunk, 0, size, const_cast<void*>(data));
  }
};

// Sliders of the 18 parameters in host order, with their defaults, ranges and
// steps.
struct Row {
  // The slider number is also the index into the chunk, whose element 0 is the marker. It can
  // differ from the host index: parameter 8 is slider 18, and parameter 10 is slider 11.
  int slider;
  double defaultValue;
  double minimum;
  double maximum;
  double step;
};
const Row kRows[] = {
    {1, 1, 1, 3, 1},          {2, 0, 0, 1, 1},      {3, 4, 1, 10, 0.001}, {4, 24, 0, 60, 1},
    {5, 0, 0, 1, 1},          {6, 0, 0, 1, 1},      {7, 0.1, 0.01, 5, 0.01}, {8, 0, 0, 1, 1},
    {18, 0, 0, 2, 1},         {19, 0, 0, 2, 1},     {11, 0, -1, 1, 0.01}, {12, 0, 0, 1, 1},
    {13, 0, 0, 1, 1},         {14, 0, 0, 1, 1},     {15, 0.75, 0, 1, 0.01}, {16, 0.5, 0, 3, 0.01},
    {17, 1, 0, 182, 0.01},    {40, 0, 0, 1, 1}};

std::string show(double value) {
  char text[64];
  std::snprintf(text, sizeof(text), "%g", value);
  return text;
}

// Within float rounding of `expected`, however large.
bool nearFloat(double actual, double expected) {
  // The fixed part covers values near zero, and the relative part covers large ones, where a
  // float's spacing far exceeds 1e-6. NaN gives false.
  return std::fabs(actual - expected) <= 1e-6 + 1e-6 * std::fabs(expected);
}

void checkDescription(const Plugin& p) {
  expectTrue(p.effect->magic == kEffectMagic, "magic");
  expectTrue(p.effect->numParams == 18, "18 parameters");
  expectTrue(p.effect->numPrograms == 1, "one program");
  expectTrue(p.effect->numInputs == 2 && p.effect->numOutputs == 2, "2 in, 2 out");
  expectTrue(p.effect->uniqueID == 6248, "unique ID");
  expectTrue((p.effect->flags & effFlagsProgramChunks) != 0, "programs are chunks");
  expectText(p.text(effGetEffectName, 0, kVstMaxEffectNameLen), "MORVANIX - Lumo - (20161210)",
             "effect name whole");
  expectText(p.text(effGetProgramName, 0, kVstMaxProgNameLen), "MORVANIX - Lumo - (2016",
             "program name cut to 23");
  expectText(p.text(effGetVendorString, 0, kVstMaxVendorStrLen), "MORVANIX", "vendor");
  // Names are cut to seven characters and a trailing space counts as one of them, so the
  // comparison includes it.
  expectText(p.text(effGetParamName, 0, kVstMaxParamStrLen), "Stereo ", "name of parameter 0");
  expectText(p.text(effGetParamName, 8, kVstMaxParamStrLen), "AutoEQ ", "name of parameter 8");
  expectText(p.text(effGetParamName, 10, kVstMaxParamStrLen), "Asymmet", "name of parameter 10");
  expectText(p.text(effGetParamLabel, 3, kVstMaxParamStrLen), "", "labels are empty");
}

// Needs an instance whose parameters nobody has set yet, so it has to run before the checks that
// write.
void checkDefaults(const Plugin& p) {
  for (int k = 0; k < 18; ++k) {
    const Row& r = kRows[k];
    // The host sees the default as a fraction of the range: parameter 2 holds 4 on 1..10, so it
    // reads (4 - 1) / 9, about 0.333. The cast matches the float that getParameter returns.
    expectNear(p.effect->getParameter(p.effect, k),
               static_cast<float>((r.defaultValue - r.minimum) / (r.maximum - r.minimum)),
               "default of parameter " + std::to_string(k));
  }
  expectText(p.text(effGetParamDisplay, 2, kVstMaxParamStrLen), "4.00", "display of parameter 2");
  expectText(p.text(effGetParamDisplay, 6, kVstMaxParamStrLen), "0.10", "display of parameter 6");
  expectText(p.text(effGetParamDisplay, 16, kVstMaxParamStrLen), "1.00", "display of parameter 16");
  expectText(p.text(effGetParamDisplay, 3, kVstMaxParamStrLen), "24.00", "display of parameter 3");

  const std::vector<float> chunk = p.chunk();
  expectTrue(chunk.size() == 65, "the chunk is 65 floats (260 bytes)");
  // The indexing below needs all 65 elements: the marker, then sliders 1 to 64.
  if (chunk.size() != 65) return;
  expectTrue(chunk[0] == -1000.0f, "chunk marker");
  // Sliders that no row names are expected to be 0 in the chunk.
  std::vector<float> expected(65, 0.0f);
  expected[0] = -1000.0f;
  for (const Row& r : kRows)
    if (r.slider <= 64) expected[r.slider] = static_cast<float>(r.defaultValue);
  for (int n = 1; n <= 64; ++n)
    if (chunk[n] != expected[n]) fail("chunk value of slider " + std::to_string(n));
}

void checkSetParameter(const Plugin& p) {
  p.effect->setParameter(p.effect, 2, 0.5f);
  // 0.5 * 9 + 1 = 5.5. The value is read back through the chunk, which holds the slider's own
  // value and not the host's fraction.
  expectNear(p.chunk().at(3), 5.5, "parameter 2 at 0.5 stores 5.5 in slider 3");
  expectText(p.text(effGetParamDisplay, 2, kVstMaxParamStrLen), "5.50", "display of 5.5");
  p.effect->setParameter(p.effect, 16, 1.0f);
  expectNear(p.chunk().at(17), 182.0, "parameter 16 at 1 stores 182");
  expectText(p.text(effGetParamDisplay, 16, kVstMaxParamStrLen), "182.00", "display of 182");
}

// The steps build on each other: each one compares the chunk with what the step before left in the
// plug-in, first `sent`, then `other`. Moving or removing a step changes what the later ones must
// expect.
void checkChunkRoundTrip(const Plugin& p) {
  std::vector<float> sent(65);
  sent[0] = -1000.0f;
  // The values run from -2.75 to 13 in quarters, which a float holds exactly, and no two are
  // equal, so a shifted or swapped slider shows. Several lie outside their slider's range, so the
  // comparison also proves that loading does not clamp.
  for (int n = 1; n <= 64; ++n) sent[n] = 0.25f * static_cast<float>(n) - 3.0f;
  expectTrue(p.setChunk(sent.data(), 260) == 260, "setChunk answers 260");
  expectTrue(p.chunk() == sent, "a set chunk restores every slider");
  // Slider 4 received 0.25 * 4 - 3 = -2, so on its range 0..60 the host reads -2 / 60, about
  // -0.033.
  expectNear(p.effect->getParameter(p.effect, 3), (sent[4] - 0.0) / 60.0,
             "the host reads a restored slider");

  // Not the marker: the next float above -1000.
  std::vector<float> other(65, 7.0f);
  other[0] = std::nextafter(-1000.0f, 0.0f);
  expectTrue(p.setChunk(other.data(), 260) == 260, "unmarked chunk answers its size");
  expectTrue(p.chunk() == sent, "unmarked chunk runs nothing");

  // From here the marker is right, so only the size can keep the chunk from being read. None of
  // these sizes holds one whole float.
  other[0] = -1000.0f;
  for (intptr_t size : {0, 3, -4, -1000}) {
    expectTrue(p.setChunk(other.data(), size) == size,
               "setChunk of " + std::to_string(size) + " bytes answers its size");
    expectTrue(p.chunk() == sent, "setChunk of " + std::to_string(size) + " bytes reads nothing");
  }
  expectTrue(p.setChunk(nullptr, 260) == 260, "a null chunk answers its size");
  expectTrue(p.chunk() == sent, "a null chunk reads nothing");

  // 262 bytes: 65 values, the last two bytes dropped.
  std::vector<unsigned char> odd(262, 0xEE);
  std::memcpy(odd.data(), other.data(), 260);
  expectTrue(p.setChunk(odd.data(), 262) == 262, "setChunk of 262 bytes answers 262");
  // From here on the plug-in holds `other`, and the next two steps compare against it.
  expectTrue(p.chunk() == other, "setChunk of 262 bytes reads 65 values");

  // Only the marker: runs and changes nothing.
  expectTrue(p.setChunk(other.data(), 4) == 4, "marker-only chunk answers 4");
  expectTrue(p.chunk() == other, "marker-only chunk changes nothing");

  // A short chunk restores what it has and keeps the rest.
  std::vector<float> shortChunk = {-1000.0f, 2.0f, 1.0f};
  // 12 bytes are the marker and two values, for sliders 1 and 2. Sliders 3 to 64 keep the 7 they
  // had.
  p.setChunk(shortChunk.data(), 12);
  std::vector<float> afterShort = other;
  afterShort[1] = 2.0f;
  afterShort[2] = 1.0f;
  expectTrue(p.chunk() == afterShort, "a short chunk restores only its sliders");
}

// A slider's value beyond float's range is stored as the largest float of its
// sign: every chunk is finite, and a second instance loads it to the values it
// holds, with texts that are numbers. Huge and tiny host values on sliders of
// several ranges and steps.
void checkValuesBeyondFloatRange(const Plugin& p, const Plugin& other) {
  const float kMax = std::numeric_limits<float>::max();
  // Whether a value overflows depends on the range: 1e37 on 1..10 gives about 9e37 and fits, but
  // on 0..182 it gives 1.82e39 and does not. 1e38 on 1..10 gives 9e38 and is already too large.
  const float values[] = {1e38f, -1e38f, 3e38f, -kMax, kMax, 1e37f, 1e-38f, -1e-45f};
  for (int32_t index : {2, 3, 6, 8, 16}) {
    const Row& r = kRows[index];
    const double range = r.maximum - r.minimum;
    for (float value : values) {
      const std::string what = "parameter " + std::to_string(index) + " set to " + show(value);
      p.effect->setParameter(p.effect, index, value);
      const std::vector<float> chunk = p.chunk();
      if (chunk.size() != 65) {
        fail(what + ": no chunk of 65 floats");
        continue;
      }
      expectTrue(std::all_of(chunk.begin(), chunk.end(), [](float v) { return std::isfinite(v); }),
                 what + ": every value of the chunk is finite");
      // Computed in double, because the product can exceed what a float holds and the branch below
      // has to see its true size.
      const double scaled = static_cast<double>(value) * range + r.minimum;
      const float stored = chunk[static_cast<size_t>(r.slider)];
      if (std::fabs(scaled) > kMax) {
        expectTrue(stored == std::copysign(kMax, static_cast<float>(scaled)),
                   what + ": stored as the largest float of its sign, got " + show(stored));
      } else {
        // Snapping moves a value by at most half a step. The relative part allows for rounding to
        // float.
        expectTrue(std::fabs(stored - scaled) <= r.step / 2 + 1e-6 * std::fabs(scaled),
                   what + ": stored as set, got " + show(stored));
      }

      // The second instance never gets these values through setParameter, so whatever it answers
      // afterwards came out of the chunk.
      expectTrue(other.setChunk(chunk.data(), 260) == 260, what + ": the chunk loads");
      expectTrue(other.chunk() == chunk, what + ": the loaded instance gives the same chunk");
      const float loaded = other.effect->getParameter(other.effect, index);
      // Every range used here is at least 2, so even the largest stored float divides down to a
      // finite host value.
      expectTrue(nearFloat(loaded, (stored - r.minimum) / range),
                 what + ": loaded as stored, got " + show(loaded));
      const std::string text = other.text(effGetParamDisplay, index, kVstMaxParamStrLen);
      // strtod gives 0 for a text without digits, so emptiness is tested separately. It parses
      // "inf" and "nan" as such, and isfinite then rejects them.
      expectTrue(!text.empty() && std::isfinite(std::strtod(text.c_str(), nullptr)),
                 what + ": the loaded display \"" + text + "\" is a number");
    }
    // Puts the default back, so the checks that follow start from an ordinary value.
    p.effect->setParameter(p.effect, index,
                           static_cast<float>((r.defaultValue - r.minimum) / range));
  }
}

// Hostile values must leave the plug-in working: no crash, each write leaves
// a parameter that reads back as the rules say, and afterwards it still
// answers a well-formed chunk.
void checkHostileInput(const Plugin& p) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  for (float value : {nan, inf, -inf, 2.0f, -1.0f, 1e30f, -1e30f}) {
    // 17 is the last parameter and 18 the first index past the end.
    for (int32_t index : {-1, 0, 2, 17, 18, 1000, std::numeric_limits<int32_t>::min()}) {
      const std::string what = "parameter " + std::to_string(index) + " set to " + show(value);
      // Read before the write, because a NaN or infinity must leave exactly this value in place.
      const float before = p.effect->getParameter(p.effect, index);
      p.effect->setParameter(p.effect, index, value);
      const float got = p.effect->getParameter(p.effect, index);
      if (index < 0 || index >= p.effect->numParams) {
        expectTrue(got == 0.0f, what + ": no such parameter answers 0, got " + show(got));
      } else if (!std::isfinite(value)) {
        // Dropped: the parameter keeps what it had.
        expectTrue(got == before, what + ": kept " + show(before) + ", got " + show(got));
      } else {
        // The value itself, snapped to the slider's step.
        const Row& r = kRows[index];
        // The step is converted to host units: for parameter 0, step 1 on 1..3 gives 1 / 2 / 2 =
        // 0.25. Host values outside 0..1 are expected back unclamped, so 2.0 stores 5 and reads as
        // 2.0 again.
        const double halfStep = r.step / 2 / (r.maximum - r.minimum);
        expectTrue(std::fabs(got - value) <= halfStep + 1e-6 * std::fabs(value),
                   what + ": got " + show(got));
      }
      // The returned texts are not compared. The calls matter because text() itself reports any
      // write past the terminator, here for invalid indices too.
      p.text(effGetParamDisplay, index, kVstMaxParamStrLen);
      p.text(effGetParamName, index, kVstMaxParamStrLen);
      p.text(effGetParamLabel, index, kVstMaxParamStrLen);
    }
  }
  expectNear(p.effect->getParameter(p.effect, 18), 0.0, "parameter 18 answers 0");
  expectNear(p.effect->getParameter(p.effect, -1), 0.0, "parameter -1 answers 0");
  expectText(p.text(effGetParamDisplay, 18, kVstMaxParamStrLen), "", "display of parameter 18");

  // Chunks of every small size and of noise, then ones full of NaN.
  std::vector<uint32_t> noise(300);
  // A fixed seed gives the same noise in every run. The unsigned arithmetic wraps by definition.
  uint32_t seed = 12345u;
  for (uint32_t& word : noise) {
    seed = seed * 1664525u + 1013904223u;
    word = seed;
  }
  // 300 words are 1200 bytes, so the largest size ends exactly at the end of the buffer. The
  // negative sizes must be answered unchanged as well.
  for (intptr_t size = -8; size <= 1200; size += 1) {
    expectTrue(p.setChunk(noise.data(), size) == size, "noise chunk answers its size");
  }
  // NaN and infinities behind the marker are passed over: every slider keeps
  // its value, and the host reads finite values and texts.
  const std::vector<float> before = p.chunk();
  const float notFinite[] = {nan, -nan, inf, -inf};
  std::vector<float> nanChunk(65);
  nanChunk[0] = -1000.0f;
  // The four values take turns: slider 1 gets the negated NaN, 2 and 3 the infinities, 4 the plain
  // NaN, and so on.
  for (int n = 1; n <= 64; ++n) nanChunk[n] = notFinite[n % 4];
  expectTrue(p.setChunk(nanChunk.data(), 260) == 260, "NaN chunk answers its size");
  expectTrue(p.chunk() == before, "NaN and infinities in a chunk keep every slider");
  for (int32_t index = 0; index < p.effect->numParams; ++index) {
    const std::string name = "parameter " + std::to_string(index);
    expectTrue(std::isfinite(p.effect->getParameter(p.effect, index)), name + " is finite");
    const std::string text = p.text(effGetParamDisplay, index, kVstMaxParamStrLen);
    expectTrue(std::isfinite(std::strtod(text.c_str(), nullptr)), name + " shows a number");
  }
  // NaN equals nothing, so it cannot match the marker. The chunk read afterwards must still carry
  // the plug-in's own -1000.
  nanChunk[0] = nan;
  expectTrue(p.setChunk(nanChunk.data(), 260) == 260, "NaN marker answers its size");
  const std::vector<float> after = p.chunk();
  expectTrue(after.size() == 65 && after[0] == -1000.0f, "still a chunk after hostile input");
}
}  // namespace

// Exits with 2 for wrong usage and with 1 when loading or any check fails.
int main(int argc, char** argv) {
  if (argc != 2) {
    std::printf("usage: %s PLUGIN\n", argv[0]);
    return 2;
  }
  // Never unloaded, as most hosts do: unloading would also drop the GUI
  // libraries it pulled in, and the leak checker would then count their
  // start-up allocations as lost.
  static HostLibrary* const loaded = new HostLibrary;
  HostLibrary& library = *loaded;
  std::string error;
  if (!library.open(argv[1], error)) {
    std::printf("FAIL: %s\n", error.c_str());
    return 1;
  }
  Plugin p{library.entry()(host)};
  if (!p.effect) {
    std::printf("FAIL: no effect\n");
    return 1;
  }
  // A second instance from the same library, used to load the chunks that the first one saves.
  Plugin other{library.entry()(host)};
  if (!other.effect) {
    std::printf("FAIL: no second effect\n");
    return 1;
  }
  // Both instances are opened before any check and closed after the last one. The checks share the
  // state of `p`: the defaults have to be read before anything is set, and the hostile input comes
  // last because it leaves unusual values behind.
  p.call(effOpen);
  other.call(effOpen);
  checkDescription(p);
  checkDefaults(p);
  checkSetParameter(p);
  checkChunkRoundTrip(p);
  checkValuesBeyondFloatRange(p, other);
  checkHostileInput(p);
  other.call(effClose);
  p.call(effClose);
  if (gFailures == 0) std::printf("all checks passed\n");
  return gFailures == 0 ? 0 : 1;
}
