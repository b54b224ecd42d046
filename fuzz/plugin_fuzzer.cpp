// libFuzzer target: each input makes one plug-in instance through the
// library's exported VSTPluginMain and drives it through its AEffect only, as
// a host would, with whatever the input says: chunks of any size and bytes,
// parameter indices and values (NaN included), sample rates, block sizes from
// negative to 100000, audio with NaN, infinities and denormals, MIDI event
// lists, text requests, every other request from 0 to 79, and editor and key
// requests in any order.
//
// Every buffer handed to the plug-in is a heap block of exactly the size the
// request allows, so AddressSanitizer sees any access beyond it. Every output
// sample must be written, finite and within the output ceiling: the chain's
// last step clips both channels there whatever came before. A key request
// must answer 1 while the editor is open and 0 while it is not.
//
// With LUMO_FUZZ_DISPLAY set (under Xvfb) the fuzzer keeps its X display and
// offers the editor a real parent window, so that the editor draws whatever
// state the input made and receives made-up mouse events; without it there
// is no display at all and the editor must refuse to open.
//
// Input layout: host flags (1 byte), a first chunk (2-byte little-endian
// length, then its bytes), then operations until the input runs out; see
// fuzz/make_corpus.py for the byte codes.
#include <X11/Xlib.h>
#include <dlfcn.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <memory>
#include <vector>

#include "platform/vst/aeffectx.h"

namespace {

// 2^(-1/60), the ceiling; its float is the bound for single-precision output.
const double kCeiling = 0.9885140203528962;
constexpr int32_t kFrameBudget = 150000;  // per input, so that each run stays short
constexpr int32_t kOpBudget = 512;

typedef AEffect*(VSTCALLBACK* PluginEntry)(audioMasterCallback host);
PluginEntry gEntry = nullptr;
// LUMO_FUZZ_TRACE=1 lists each operation, to read back what an input did.
bool gTrace = false;

// The host's own window for the editor, when there is a display.
Display* gDisplay = nullptr;
Window gParent = 0;

// ---- the input, read from the front; zeros once it runs out ----
class Input {
 public:
  Input(const uint8_t* data, size_t size) : data(data), size(size) {}
  bool empty() const { return pos >= size; }
  uint8_t u8() { return pos < size ? data[pos++] : 0; }
  uint16_t u16() { return static_cast<uint16_t>(u8() | (u8() << 8)); }
  uint32_t u32() { return static_cast<uint32_t>(u16()) | (static_cast<uint32_t>(u16()) << 16); }
  float f32() {
    const uint32_t bits = u32();
    float f;
    std::memcpy(&f, &bits, sizeof f);
    return f;
  }
  // At most n bytes, as many as are left.
  std::vector<uint8_t> bytes(size_t n) {
    const size_t take = n < size - pos ? n : size - pos;
    std::vector<uint8_t> out(data + pos, data + pos + take);
    pos += take;
    return out;
  }

 private:
  const uint8_t* data;
  size_t size;
  size_t pos = 0;
};

// ---- the host side ----
enum HostFlags : uint8_t {
  kNoTimeInfo = 1,    // audioMasterGetTime answers null
  kNanTimeInfo = 2,   // every field of the time info is NaN
  kNoVstVersion = 4,  // the version query answers 0: no plug-in may come back
};
uint8_t gHostFlags = 0;
VstTimeInfo gTime;
float gHostRate = 44100.0f;
int32_t gHostBlock = 512;

intptr_t VSTCALLBACK hostCallback(AEffect*, int32_t opcode, int32_t, intptr_t, void*, float) {
  switch (opcode) {
    case audioMasterVersion:
      return (gHostFlags & kNoVstVersion) ? 0 : kVstVersion;
    case audioMasterGetTime:
      return (gHostFlags & kNoTimeInfo) ? 0 : reinterpret_cast<intptr_t>(&gTime);
    case audioMasterGetSampleRate:
      return static_cast<intptr_t>(gHostRate);
    case audioMasterGetBlockSize:
      return gHostBlock;
    case audioMasterUpdateDisplay:
    case audioMasterSizeWindow:
    case audioMasterWantMidi:
      return 1;
    default:
      return 0;
  }
}

void resetTime() {
  std::memset(&gTime, 0, sizeof gTime);
  gTime.sampleRate = 44100.0;
  gTime.tempo = 120.0;
  gTime.timeSigNumerator = 4;
  gTime.timeSigDenominator = 4;
  gTime.flags = kVstTransportPlaying | kVstPpqPosValid | kVstTempoValid | kVstTimeSigValid;
  if (gHostFlags & kNanTimeInfo) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    for (double* d : {&gTime.samplePos, &gTime.sampleRate, &gTime.nanoSeconds, &gTime.ppqPos,
                      &gTime.tempo, &gTime.barStartPos, &gTime.cycleStartPos, &gTime.cycleEndPos})
      *d = nan;
  }
}

[[noreturn]] void fault(const char* what, double value, int32_t frame, int32_t channel) {
  std::fprintf(stderr, "lumo_fuzz: %s: %.17g at frame %d, channel %d\n", what, value, frame,
               channel);
  std::abort();
}

// ---- values ----
// A float from a code: the first ones are the values that break arithmetic,
// the rest read raw bits from the input.
template <typename Sample>
Sample specialValue(uint8_t code, Input& in) {
  typedef std::numeric_limits<Sample> L;
  switch (code % 16) {
    case 0: return Sample(0);
    case 1: return L::quiet_NaN();
    case 2: return L::infinity();
    case 3: return -L::infinity();
    case 4: return L::denorm_min();
    case 5: return -L::denorm_min();
    case 6: return Sample(1);
    case 7: return Sample(-1);
    case 8: return Sample(1e30);
    case 9: return -L::max();
    case 10: return L::max();
    case 11: return Sample(0.5);
    case 12: return Sample(-0.0);
    case 13: return Sample(1e-30);
    case 14: return Sample(2);
    default: {
      if (sizeof(Sample) == sizeof(float)) return static_cast<Sample>(in.f32());
      const uint64_t bits = static_cast<uint64_t>(in.u32()) | (static_cast<uint64_t>(in.u32()) << 32);
      double d;
      std::memcpy(&d, &bits, sizeof d);
      return static_cast<Sample>(d);
    }
  }
}

int32_t indexValue(uint8_t code, Input& in) {
  static const int32_t kIndices[] = {-1, 18, 19, 64, 127, 128, 1000, -1000,
                                     std::numeric_limits<int32_t>::max(),
                                     std::numeric_limits<int32_t>::min()};
  if (code < 18) return code;  // the real parameters
  if (code < 18 + 10) return kIndices[code - 18];
  return static_cast<int32_t>(in.u32());
}

// A block size: small, medium, up to 100000, or negative.
int32_t blockSize(uint8_t mode, Input& in) {
  switch (mode & 3) {
    case 0: return in.u8();
    case 1: return in.u16() % 8193;
    case 2: return static_cast<int32_t>(in.u32() % 100001);
    default: {
      const uint16_t v = in.u16();
      return v == 0xFFFF ? std::numeric_limits<int32_t>::min() : -(static_cast<int32_t>(v) + 1);
    }
  }
}

// ---- one instance ----
class Session {
 public:
  explicit Session(AEffect* effect) : effect(effect) {}

  intptr_t dispatch(int32_t opcode, int32_t index = 0, intptr_t value = 0, void* ptr = nullptr,
                    float opt = 0.0f) {
    const intptr_t answer = effect->dispatcher(effect, opcode, index, value, ptr, opt);
    switch (opcode) {
      case effEditOpen:
        editorOpen = answer == 1;
        break;
      case effEditClose:
        editorOpen = false;
        break;
      case effEditKeyDown:
      case effEditKeyUp:
        if (answer != (editorOpen ? 1 : 0)) fault("key answer", double(answer), 0, editorOpen);
        break;
      default:
        break;
    }
    return answer;
  }

  void run(Input& in) {
    for (int32_t ops = 0; ops < kOpBudget && !in.empty(); ++ops) {
      const uint8_t op = in.u8() % 15;
      if (gTrace) std::fprintf(stderr, "op %d\n", op);
      switch (op) {
        case 0: setChunk(in.bytes(in.u16()), in.u8() & 1); break;
        case 1: markedChunk(in); break;
        case 2: getChunk(in.u8()); break;
        case 3: setParameter(in); break;
        case 4: readParameter(indexValue(in.u8(), in)); break;
        case 5: process<float>(in); break;
        case 6: process<double>(in); break;
        case 7: sampleRate(in); break;
        case 8: dispatch(effSetBlockSize, 0, static_cast<int32_t>(in.u32())); break;
        case 9: dispatch(effMainsChanged, 0, in.u8() & 1); break;
        case 10: editor(in); break;
        case 11: texts(in); break;
        case 12: events(in); break;
        case 13: generic(in); break;
        default: dispatch(effSetProgram, 0, static_cast<int32_t>(in.u32() % 4) - 1); break;
      }
    }
  }

  void setChunk(const std::vector<uint8_t>& bytes, bool preset) {
    // A block of exactly the chunk's size, empty ones included.
    std::unique_ptr<uint8_t[]> copy(new uint8_t[bytes.size()]);
    if (!bytes.empty()) std::memcpy(copy.get(), bytes.data(), bytes.size());
    const intptr_t answer =
        dispatch(effSetChunk, preset, static_cast<intptr_t>(bytes.size()), copy.get());
    if (answer != static_cast<intptr_t>(bytes.size())) fault("setChunk answer", double(answer), 0, 0);
  }

 private:
  AEffect* effect;
  int32_t framesLeft = kFrameBudget;
  bool editorOpen = false;  // as the last open and close requests left it

  // The marker, then floats that the input picks.
  void markedChunk(Input& in) {
    const uint8_t count = in.u8();
    std::vector<uint8_t> bytes(4 * (1 + size_t(count)));
    const float marker = -1000.0f;
    std::memcpy(bytes.data(), &marker, 4);
    for (size_t i = 1; i <= count; ++i) {
      const float v = specialValue<float>(in.u8(), in);
      std::memcpy(bytes.data() + 4 * i, &v, 4);
    }
    setChunk(bytes, false);
  }

  // The chunk must start with the marker and be readable to its last byte; it
  // is then handed back, as a host restoring its own state would.
  void getChunk(uint8_t mode) {
    void* data = nullptr;
    const intptr_t size = dispatch(effGetChunk, mode & 1, 0, &data);
    if (size < 0 || (size > 0 && !data) || size % 4 != 0) fault("getChunk size", double(size), 0, 0);
    if (size == 0) return;
    std::vector<uint8_t> bytes(static_cast<const uint8_t*>(data),
                               static_cast<const uint8_t*>(data) + size);
    float marker;
    std::memcpy(&marker, bytes.data(), 4);
    if (marker != -1000.0f) fault("getChunk marker", marker, 0, 0);
    if (mode & 2) setChunk(bytes, mode & 1);
  }

  void setParameter(Input& in) {
    const int32_t index = indexValue(in.u8(), in);
    effect->setParameter(effect, index, specialValue<float>(in.u8(), in));
  }

  // Value and texts, each text into a block of the standard's size.
  void readParameter(int32_t index) {
    effect->getParameter(effect, index);
    for (int32_t opcode : {effGetParamName, effGetParamLabel, effGetParamDisplay}) {
      std::unique_ptr<char[]> text(new char[kVstMaxParamStrLen]());
      dispatch(opcode, index, 0, text.get());
      if (!std::memchr(text.get(), 0, kVstMaxParamStrLen)) fault("unterminated parameter text", opcode, 0, 0);
    }
    dispatch(effCanBeAutomated, index);
  }

  void sampleRate(Input& in) {
    static const float kRates[] = {44100.0f, 48000.0f, 96000.0f, 192000.0f, 8000.0f, 1.0f,
                                   0.0f,     -44100.0f, 1e9f,    22050.0f};
    const uint8_t code = in.u8();
    const float rate = code < 10 ? kRates[code] : specialValue<float>(code - 10, in);
    gHostRate = std::isfinite(rate) && std::fabs(rate) < 1e9f ? rate : 44100.0f;
    dispatch(effSetSampleRate, 0, 0, nullptr, rate);
  }

  template <typename Sample>
  void process(Input& in) {
    const uint8_t mode = in.u8();
    int32_t frames = blockSize(mode, in);
    const bool inPlace = (mode & 4) != 0;
    // The pattern that the input cycles through; codes 15 and up read raw values.
    const size_t patternLength = 1 + in.u8() % 32;
    std::vector<Sample> pattern(patternLength);
    for (Sample& v : pattern) v = specialValue<Sample>(in.u8(), in);
    if (frames > framesLeft) frames = framesLeft;
    if (frames > 0) framesLeft -= frames;

    const size_t n = frames > 0 ? static_cast<size_t>(frames) : 0;
    std::unique_ptr<Sample[]> buffers[4];
    for (auto& b : buffers) b.reset(new Sample[n]);
    for (size_t i = 0; i < n; ++i) {
      buffers[0][i] = pattern[i % patternLength];
      buffers[1][i] = pattern[(i + patternLength / 2) % patternLength];
      // Unwritten output shows up as NaN.
      buffers[2][i] = buffers[3][i] = std::numeric_limits<Sample>::quiet_NaN();
    }
    Sample* inputs[2] = {buffers[0].get(), buffers[1].get()};
    Sample* outputs[2] = {buffers[2].get(), buffers[3].get()};
    if (inPlace) {
      outputs[0] = inputs[0];
      outputs[1] = inputs[1];
    }
    if (sizeof(Sample) == sizeof(float))
      effect->processReplacing(effect, reinterpret_cast<float**>(inputs),
                               reinterpret_cast<float**>(outputs), frames);
    else
      effect->processDoubleReplacing(effect, reinterpret_cast<double**>(inputs),
                                     reinterpret_cast<double**>(outputs), frames);

    if (gTrace)
      std::fprintf(stderr, "  %s block of %d frames%s, first out %.9g %.9g\n",
                   sizeof(Sample) == sizeof(float) ? "float" : "double", frames,
                   inPlace ? " in place" : "", n ? double(outputs[0][0]) : 0.0,
                   n ? double(outputs[1][n - 1]) : 0.0);
    const Sample bound = static_cast<Sample>(kCeiling);
    for (size_t i = 0; i < n; ++i)
      for (int32_t c = 0; c < 2; ++c) {
        const Sample v = outputs[c][i];
        if (!std::isfinite(v)) fault("output not finite", double(v), int32_t(i), c);
        if (std::fabs(v) > bound) fault("output above the ceiling", double(v), int32_t(i), c);
      }
    for (size_t i = 0; i < n; ++i) gTime.samplePos += 1.0;
  }

  // Editor requests in whatever order the input gives. The parent window is
  // the host's own (when there is a display), null, or a made-up number.
  void editor(Input& in) {
    switch (in.u8() % 8) {
      case 0: {
        ERect* rect = nullptr;
        if (dispatch(effEditGetRect, 0, 0, &rect) && rect) {
          volatile int16_t width = static_cast<int16_t>(rect->right - rect->left);
          (void)width;
        }
        break;
      }
      case 1: dispatch(effEditOpen, 0, 0, reinterpret_cast<void*>(static_cast<uintptr_t>(gParent))); break;
      case 2: dispatch(effEditOpen, 0, 0, reinterpret_cast<void*>(static_cast<uintptr_t>(in.u32()))); break;
      case 3: dispatch(effEditIdle); break;
      case 4: dispatch(effEditClose); break;
      case 5: mouse(in); break;
      case 6: key(in); break;
      default:
        // A key pressed with the editor open and released after it closed.
        key(in);
        dispatch(effEditClose);
        key(in);
        break;
    }
  }

  // A key press or release: any character, any virtual key (the value), and
  // modifier bits that may be no byte at all (the float).
  void key(Input& in) {
    const uint8_t mode = in.u8();
    const int32_t character = (mode & 2) ? static_cast<int32_t>(in.u32()) : in.u8();
    const intptr_t virt = (mode & 4) ? static_cast<intptr_t>(static_cast<int32_t>(in.u32())) : in.u8();
    const float modifier = specialValue<float>(in.u8(), in);
    std::unique_ptr<char[]> block(new char[1]());
    dispatch((mode & 1) ? effEditKeyUp : effEditKeyDown, character, virt, block.get(), modifier);
  }

  // A press, move or release at a made-up place in the editor's window (the
  // parent's child), then the idle call that reads it.
  void mouse(Input& in) {
    const uint8_t kind = in.u8();
    const int x = static_cast<int16_t>(in.u16()) % 800;
    const int y = static_cast<int16_t>(in.u16()) % 600;
    const unsigned buttons = in.u8();
    if (!gDisplay) return;
    Window root = 0, parent = 0, *children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(gDisplay, gParent, &root, &parent, &children, &count)) return;
    const Window target = count ? children[0] : 0;
    if (children) XFree(children);
    if (!target) return;
    XEvent event;
    std::memset(&event, 0, sizeof event);
    const int types[] = {ButtonPress, ButtonRelease, MotionNotify};
    event.type = types[kind % 3];
    if (event.type == MotionNotify) {
      event.xmotion.window = target;
      event.xmotion.x = x;
      event.xmotion.y = y;
      event.xmotion.state = (buttons & 0x1F) << 8 | (buttons >> 5);
    } else {
      event.xbutton.window = target;
      event.xbutton.x = x;
      event.xbutton.y = y;
      event.xbutton.button = 1 + buttons % 5;
      event.xbutton.state = (buttons >> 3) & 0x0D;  // shift, control, alt
    }
    XSendEvent(gDisplay, target, False, 0, &event);
    XSync(gDisplay, False);
    dispatch(effEditIdle);
  }

  // Text requests: each into a block of the standard's size; host texts of
  // any length.
  void texts(Input& in) {
    struct Read {
      int32_t opcode;
      int32_t size;
    };
    static const Read kReads[] = {{effGetProgramName, kVstMaxProgNameLen},
                                  {effGetEffectName, kVstMaxEffectNameLen},
                                  {effGetVendorString, kVstMaxVendorStrLen},
                                  {effGetProductString, kVstMaxProductStrLen},
                                  {effGetProgramNameIndexed, kVstMaxProgNameLen}};
    const uint8_t code = in.u8();
    if (code % 3 == 0) {
      std::vector<uint8_t> text = in.bytes(in.u8());
      text.push_back(0);
      std::unique_ptr<char[]> copy(new char[text.size()]);
      std::memcpy(copy.get(), text.data(), text.size());
      dispatch(code & 8 ? effCanDo : effSetProgramName, 0, 0, copy.get());
      return;
    }
    const Read& read = kReads[code % 5];
    std::unique_ptr<char[]> text(new char[read.size]());
    dispatch(read.opcode, static_cast<int32_t>(in.u8()) - 1, 0, text.get());
    if (!std::memchr(text.get(), 0, read.size)) fault("unterminated text", read.opcode, 0, 0);
  }

  // An event list of MIDI and SysEx events, each of its own size.
  void events(Input& in) {
    const int32_t count = in.u8() % 16;
    std::vector<std::unique_ptr<uint8_t[]>> owned;
    std::vector<uint8_t> dump = in.bytes(in.u8());
    std::unique_ptr<uint8_t[]> list(
        new uint8_t[sizeof(VstEvents) + sizeof(VstEvent*) * size_t(count)]());
    VstEvents* events = reinterpret_cast<VstEvents*>(list.get());
    events->numEvents = count;
    VstEvent** slots = events->events;  // as many as numEvents, past the declared two
    for (int32_t i = 0; i < count; ++i) {
      if (in.u8() & 1) {
        owned.emplace_back(new uint8_t[sizeof(VstMidiEvent)]());
        VstMidiEvent* e = reinterpret_cast<VstMidiEvent*>(owned.back().get());
        e->type = kVstMidiType;
        e->byteSize = sizeof(VstMidiEvent);
        e->deltaFrames = static_cast<int32_t>(in.u32());
        for (char& b : e->midiData) b = static_cast<char>(in.u8());
      } else {
        owned.emplace_back(new uint8_t[sizeof(VstMidiSysexEvent)]());
        VstMidiSysexEvent* e = reinterpret_cast<VstMidiSysexEvent*>(owned.back().get());
        e->type = kVstSysExType;
        e->byteSize = sizeof(VstMidiSysexEvent);
        e->dumpBytes = static_cast<int32_t>(dump.size());
        e->sysexDump = reinterpret_cast<char*>(dump.data());
      }
      slots[i] = reinterpret_cast<VstEvent*>(owned.back().get());
    }
    dispatch(effProcessEvents, 0, 0, events);
  }

  // Any other request a host may send, with a zeroed scratch block behind the
  // pointer. Requests whose value or pointer must be something particular are
  // left to the operations above.
  void generic(Input& in) {
    const int32_t opcode = in.u8() % 80;
    const int32_t index = static_cast<int32_t>(in.u32());
    const intptr_t value = in.u16();
    const float opt = specialValue<float>(in.u8(), in);
    switch (opcode) {
      case effOpen:
      case effClose:
      case effSetChunk:
      case effGetChunk:
      case effEditOpen:
      case effProcessEvents:
      case effSetSampleRate:
        return;
      default:
        break;
    }
    std::unique_ptr<uint8_t[]> scratch(new uint8_t[512]());
    if (opcode == effSetSpeakerArrangement || opcode == effGetSpeakerArrangement) {
      // Both carry a pointer in the value too: the host's own pointer slots.
      std::unique_ptr<void*[]> slots(new void*[2]);
      slots[0] = slots[1] = scratch.get();
      dispatch(opcode, index, reinterpret_cast<intptr_t>(&slots[0]), &slots[1], opt);
      if (opcode == effGetSpeakerArrangement && (slots[0] || slots[1]))
        fault("speaker arrangement handed out", 0, 0, 0);
      return;
    }
    dispatch(opcode, index, value, scratch.get(), opt);
  }
};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  if (std::getenv("LUMO_FUZZ_DISPLAY")) {
    gDisplay = XOpenDisplay(nullptr);
    if (!gDisplay) {
      std::fprintf(stderr, "lumo_fuzz: LUMO_FUZZ_DISPLAY is set but there is no display\n");
      std::exit(1);
    }
    gParent = XCreateSimpleWindow(gDisplay, DefaultRootWindow(gDisplay), 0, 0, 701, 501, 0, 0, 0);
    XMapWindow(gDisplay, gParent);
    XSync(gDisplay, False);
  } else {
    // No display: the editor must refuse to open, never end the process.
    unsetenv("DISPLAY");
  }
  gTrace = std::getenv("LUMO_FUZZ_TRACE") != nullptr;
  // Loaded once and kept, as hosts keep plug-ins.
  void* library = dlopen(LUMO_PLUGIN_PATH, RTLD_NOW | RTLD_LOCAL);
  if (!library) {
    std::fprintf(stderr, "lumo_fuzz: cannot load %s: %s\n", LUMO_PLUGIN_PATH, dlerror());
    std::exit(1);
  }
  gEntry = reinterpret_cast<PluginEntry>(dlsym(library, "VSTPluginMain"));
  if (!gEntry) {
    std::fprintf(stderr, "lumo_fuzz: %s has no VSTPluginMain\n", LUMO_PLUGIN_PATH);
    std::exit(1);
  }
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Input in(data, size);
  gHostFlags = in.u8();
  gHostRate = 44100.0f;
  gHostBlock = 512;
  resetTime();
  AEffect* effect = gEntry(hostCallback);
  if (gHostFlags & kNoVstVersion) {
    if (effect) fault("a plug-in without a host version", 0, 0, 0);
    return 0;
  }
  if (!effect || effect->magic != kEffectMagic) fault("no plug-in", 0, 0, 0);
  Session session(effect);
  session.dispatch(effOpen);
  session.setChunk(in.bytes(in.u16()), false);
  session.run(in);
  session.dispatch(effClose);
  return 0;
}
