// Requests as hosts send them: event lists holding as many event pointers as
// they say (more than the record's two), and the questions hosts ask of every
// parameter before they offer it for automation.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "binding/quill_plugin.h"
#include "runtime/kelvo.h"
#include "runtime/kelvo_handlers.h"

namespace {

intptr_t VSTCALLBACK host(AEffect*, int32_t opcode, int32_t, intptr_t, void*, float) {
  return opcode == audioMasterVersion ? kVstVersion : 0;
}

TEST(HostRequests, EveryParameterCanBeAutomated) {
  // Hosts that are told no (Ardour among them) record no automation for it.
  AEffect* effect = kelvoInstantiate(kelvoCreateEffect(), host);
  ASSERT_NE(effect, nullptr);
  for (int32_t index = 0; index < effect->numParams; ++index)
    EXPECT_EQ(effect->dispatcher(effect, effCanBeAutomated, index, 0, nullptr, 0.0f), 1) << index;
  effect->dispatcher(effect, effClose, 0, 0, nullptr, 0.0f);
}

TEST(HostRequests, AnEventListLongerThanTheDeclaredSlotsIsReadToItsEnd) {
  AEffect* effect = kelvoInstantiate(kelvoCreateEffect(), host);
  ASSERT_NE(effect, nullptr);
  CQuill* plugin = static_cast<CQuill*>(static_cast<AudioEffect*>(effect->object));

  // Laid out as hosts allocate it: the head, then exactly `count` pointers.
  constexpr int32_t count = 5;
  std::unique_ptr<unsigned char[]> block(
      new unsigned char[offsetof(VstEvents, events) + count * sizeof(VstEvent*)]());
  VstEvents* list = reinterpret_cast<VstEvents*>(block.get());
  list->numEvents = count;
  std::vector<VstMidiEvent> notes(count);
  VstEvent** slots = list->events;
  for (int32_t i = 0; i < count; ++i) {
    notes[i] = VstMidiEvent();
    notes[i].type = kVstMidiType;
    notes[i].byteSize = sizeof(VstMidiEvent);
    notes[i].deltaFrames = i;
    notes[i].midiData[0] = static_cast<char>(0x90);
    notes[i].midiData[1] = static_cast<char>(60 + i);
    slots[i] = reinterpret_cast<VstEvent*>(&notes[i]);
  }
  EXPECT_EQ(effect->dispatcher(effect, effProcessEvents, 0, 0, list, 0.0f), 1);

  for (int32_t i = 0; i < count; ++i) {
    int32_t delta = -1, status = 0, data1 = 0, data2 = 0;
    ASSERT_EQ(quillReceiveMidi(plugin, &delta, &status, &data1, &data2), 1) << "event " << i;
    EXPECT_EQ(delta, i);
    EXPECT_EQ(data1, 60 + i);
  }
  int32_t delta, status, data1, data2;
  EXPECT_EQ(quillReceiveMidi(plugin, &delta, &status, &data1, &data2), 0);
  effect->dispatcher(effect, effClose, 0, 0, nullptr, 0.0f);
}

}  // namespace
