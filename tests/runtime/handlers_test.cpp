// The entry point's instance building, the callback table and the handlers,
// through the real CQuill and its AEffect.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "binding/quill_plugin.h"
#include "fake_host.h"
#include "probe_runtime.h"
#include "runtime/kelvo_handlers.h"

namespace {
// SetUp builds a ProbeRuntime, hands it to kelvoInstantiate and keeps plain pointers to the parts.
// Nothing here deletes the runtime: closing the effect has to do that. A test that sends effClose
// itself must null `effect` afterwards, or TearDown would dispatch into a closed instance.
class HandlersTest : public ::testing::Test {
 protected:
  void SetUp() override {
    FakeHost::get().reset();
    // Only the lines are cleared. The live count carries over, so a probe left behind by one test
    // also fails the teardown of later ones.
    ProbeLog::get().lines.clear();
    runtime = new ProbeRuntime;
    effect = kelvoInstantiate(runtime, FakeHost::callback);
    ASSERT_NE(effect, nullptr);
    plugin = static_cast<CQuill*>(effect->object);
  }
  void TearDown() override {
    if (effect) call(effClose);
    EXPECT_EQ(ProbeLog::get().live, 0);
  }
  intptr_t call(int32_t opcode, int32_t index = 0, intptr_t value = 0, void* ptr = nullptr) {
    return effect->dispatcher(effect, opcode, index, value, ptr, 0.0f);
  }
  std::vector<std::string>& log() { return ProbeLog::get().lines; }

  ProbeRuntime* runtime = nullptr;
  AEffect* effect = nullptr;
  CQuill* plugin = nullptr;
};

TEST(EntryTest, HostWithoutVersionGetsNullAndNoRuntimeRemains) {
  FakeHost::get().reset();
  // With version 0 the call answers null and the caller has no effect to close, so the live count
  // falls to 0 only if kelvoInstantiate destroys the runtime it was given.
  FakeHost::get().versionAnswer = 0;
  EXPECT_EQ(kelvoInstantiate(new ProbeRuntime, FakeHost::callback), nullptr);
  EXPECT_EQ(ProbeLog::get().live, 0);
}

TEST(EntryTest, TableFillsEverySlotButTheKeys) {
  QuillCallbacks table;
  // The nonzero fill means the two key slots read as null only if kelvoInitCallbacks writes them.
  std::memset(&table, 0xAB, sizeof(table));
  kelvoInitCallbacks(table);
  EXPECT_EQ(table.onKeyDown, nullptr);
  EXPECT_EQ(table.onKeyUp, nullptr);
  void* slots[29];
  // The copy below views the table as plain pointers, which needs it to be exactly 29 pointers in
  // size; a callback added to the struct stops the build here until the count and the skipped
  // indices are updated.
  static_assert(sizeof(table) == sizeof(slots), "29 slots");
  std::memcpy(slots, &table, sizeof(slots));
  for (int i = 0; i < 29; ++i) {
    // Slots 11 and 12 are the two key callbacks, already checked to be null.
    if (i == 11 || i == 12) continue;
    EXPECT_NE(slots[i], nullptr) << "slot " << i;
  }
  EXPECT_EQ(table.setParameter, &kelvoSetParameter);
  EXPECT_EQ(table.getChunk, &kelvoGetChunk);
}

TEST_F(HandlersTest, CreationShapesTheEffectAndLinksBothWays) {
  EXPECT_EQ(runtime->plugin, plugin);
  EXPECT_EQ(quillGetUser(plugin), runtime);
  // The channel counts, the id 6248 and the parameter count follow from what the ProbeRuntime
  // constructor sets and leaves unset.
  EXPECT_EQ(effect->numInputs, 2);
  EXPECT_EQ(effect->numOutputs, 2);
  EXPECT_EQ(effect->uniqueID, 6248);
  EXPECT_EQ(effect->numPrograms, 1);
  EXPECT_EQ(effect->numParams, 0);
  // Can replace (single and double), programs are chunks, has an editor.
  EXPECT_EQ(effect->flags, 0x1031);
}

TEST_F(HandlersTest, LifecycleRequestsRunTheirSections) {
  // State for effOpen to act on: strings, memory and the redraw clock must be reset, while the
  // file name table must survive.
  runtime->stringTable[10000] = "text";
  runtime->fileNameTable[0] = "image.png";
  runtime->memoryAt(5, 0) = 1.0;
  runtime->lastRedrawClock = 77;
  call(effOpen);
  EXPECT_TRUE(runtime->pages.empty());
  EXPECT_TRUE(runtime->stringTable.empty());
  EXPECT_EQ(runtime->lastRedrawClock, 0);
  EXPECT_EQ(runtime->fileNameTable.size(), 1u);
  call(effMainsChanged, 0, 1);
  call(effMainsChanged, 0, 0);
  call(effEditIdle);  // no editor: the runtime is not reached
  plugin->callbacks.onIdle(plugin);
  plugin->callbacks.onDraw(plugin, 701, 501);
  // effOpen logs doOpen, switching on logs doInit then doSlider, switching off logs doSuspend, and
  // onDraw logs doGfx. onIdle adds no line, as the probe does not override the idle section.
  EXPECT_EQ(log(), (std::vector<std::string>{"doOpen", "doInit", "doSlider", "doSuspend", "doGfx"}));
  log().clear();
  call(effClose);
  // Keeps TearDown from closing the effect a second time.
  effect = nullptr;
  EXPECT_EQ(log(), std::vector<std::string>{"doClose"});
}

TEST_F(HandlersTest, NamesAreCutToTheVstBufferSizes) {
  const std::string long40(40, 'n');
  runtime->effectName = long40;
  runtime->vendorString = std::string(70, 'v');
  runtime->productString = std::string(70, 'p');
  struct Case {
    int32_t opcode;
    size_t expected;
    intptr_t answer;
  };
  // The expected lengths leave one byte for the terminator: 40 letters are cut to 31 for a 32-byte
  // buffer, 70 to 63 for a 64-byte one.
  for (const Case& c : {Case{effGetEffectName, 31, 1}, Case{effGetVendorString, 63, 1},
                        Case{effGetProductString, 63, 1}}) {
    char buffer[128];
    std::memset(buffer, 'x', sizeof(buffer));
    EXPECT_EQ(call(c.opcode, 0, 0, buffer), c.answer);
    EXPECT_EQ(std::strlen(buffer), c.expected) << c.opcode;
  }
  EXPECT_EQ(call(effGetVendorVersion), 1);

  const std::string long30(30, 'q');
  std::string name = long30;
  call(effSetProgramName, 0, 0, &name[0]);
  // The runtime keeps all 30 letters; the cut to 23 plus terminator happens only when the name is
  // read back.
  EXPECT_EQ(runtime->programName, long30);
  char buffer[64];
  std::memset(buffer, 'x', sizeof(buffer));
  call(effGetProgramName, 0, 0, buffer);
  EXPECT_EQ(std::string(buffer), long30.substr(0, 23));

  std::memset(buffer, 'x', sizeof(buffer));
  // The indexed request answers 0 and must leave the caller's buffer as it was.
  EXPECT_EQ(call(effGetProgramNameIndexed, 0, 0, buffer), 0);
  EXPECT_EQ(buffer[0], 'x');
}

TEST(TextCopyTest, CutsAndAlwaysTerminates) {
  char buffer[8];
  // The size counts the terminator, so 8 leaves room for seven letters and 1 for none.
  kelvoCopyText(buffer, "abcdefghij", 8);
  EXPECT_STREQ(buffer, "abcdefg");
  kelvoCopyText(buffer, "", 8);
  EXPECT_STREQ(buffer, "");
  kelvoCopyText(buffer, "ab", 1);
  EXPECT_STREQ(buffer, "");
}

TEST(MouseWordTest, EachKitBitMapsAlone) {
  // Each pair is the kit's bits and the resulting word. Bits combine by adding their words: 2 | 32
  // gives 1 + 4 = 5. Bits 1, 128 and 256 contribute nothing.
  const std::pair<int32_t, int32_t> cases[] = {
      {0, 0},        {2, 1},         {8, 2},        {32, 4},      {16, 8},
      {64, 16},      {4, 64},        {2 | 32, 5},   {2 | 16, 9},  {256, 0},  // double click dropped
      {1 | 128, 0},  {0x7E, 1 | 2 | 4 | 8 | 16 | 64},
  };
  for (const auto& c : cases) EXPECT_EQ(kelvoMouseButtonWord(c.first), c.second) << c.first;
}

TEST_F(HandlersTest, MouseHandlersRecordStateAndRaiseTheFrameRate) {
  const QuillCallbacks& t = plugin->callbacks;
  EXPECT_EQ(runtime->frameRate, 0.0);
  t.onMouseDown(plugin, 10.5, 20.25, 2 | 16);  // left with shift
  EXPECT_EQ(runtime->mouseButtons, 9.0);
  EXPECT_EQ(runtime->mouseX, 10.5);
  EXPECT_EQ(runtime->mouseY, 20.25);
  EXPECT_EQ(runtime->frameRate, 30.0);
  // A move passes no buttons, yet the word stays 9: moves update only the position.
  t.onMouseMoved(plugin, 11, 21, 0);
  EXPECT_EQ(runtime->mouseButtons, 9.0);
  EXPECT_EQ(runtime->mouseX, 11.0);
  // The release clears the word to 0 even though its argument still carries bit 2.
  t.onMouseUp(plugin, 12, 22, 2);
  EXPECT_EQ(runtime->mouseButtons, 0.0);
  EXPECT_EQ(runtime->mouseX, 12.0);
  EXPECT_EQ(runtime->mouseY, 22.0);
  // The handlers lift the rate to 30 but do not lower a higher one.
  runtime->frameRate = 60.0;
  t.onMouseMoved(plugin, 1, 1, 0);
  EXPECT_EQ(runtime->frameRate, 60.0);
}

TEST_F(HandlersTest, ChunkRequestsReachTheRuntimeObject) {
  void* data = nullptr;
  EXPECT_EQ(call(effGetChunk, 0, 0, &data), 0);  // nothing serialised: no chunk
  float chunk[2] = {-1000.0f, 0.5f};
  // A set request answers the byte count it was given, here two floats, 8 bytes.
  EXPECT_EQ(call(effSetChunk, 0, sizeof(chunk), chunk), static_cast<intptr_t>(sizeof(chunk)));
}
}  // namespace
