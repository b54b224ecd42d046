// The MIDI functions of the flat interface: reading the ring that
// processEvents fills, and sending events to the host.
#include <cstring>

#include "binding/quill_plugin.h"

// Takes the oldest unread event out of the ring and returns 1, or returns 0 with zeros in the
// outputs when the ring is empty, so a caller can repeat it until it gets 0. Null output pointers
// are skipped; a null plugin leaves the outputs untouched.
int32_t quillReceiveMidi(CQuill* plugin, int32_t* deltaFrames, int32_t* status, int32_t* data1,
                         int32_t* data2) {
  if (!plugin) return 0;
  int32_t values[4] = {0, 0, 0, 0};
  int32_t answer = 0;
  if (plugin->midiReadPos != plugin->midiWritePos) {
    const VstMidiEvent& event = plugin->midiRing[plugin->midiReadPos];
    values[0] = event.deltaFrames;
    // Data bytes read as 0 to 255.
    for (int i = 0; i < 3; ++i) values[i + 1] = static_cast<unsigned char>(event.midiData[i]);
    // The position wraps at the ring's end: after slot 999, next is 1000 and reading goes on at
    // slot 0.
    const int32_t next = plugin->midiReadPos + 1;
    plugin->midiReadPos = next == kMidiRingSize ? 0 : next;
    answer = 1;
  }
  if (deltaFrames) *deltaFrames = values[0];
  if (status) *status = values[1];
  if (data1) *data1 = values[2];
  if (data2) *data2 = values[3];
  return answer;
}

namespace {
// Wraps one event in a list on the stack, so list and event are valid only until the host call
// returns.
int32_t sendOne(CQuill* plugin, VstEvent* event) {
  VstEvents list;
  std::memset(&list, 0, sizeof(list));
  list.numEvents = 1;
  list.events[0] = event;
  return plugin->sendVstEventsToHost(&list) ? 1 : 0;
}
}  // namespace

int32_t quillSendMidi(CQuill* plugin, int32_t deltaFrames, int32_t status, int32_t data1,
                      int32_t data2) {
  if (!plugin) return 0;
  VstMidiEvent event;
  // Zeroing first leaves the fields not set below, the fourth MIDI byte among them, at 0.
  std::memset(&event, 0, sizeof(event));
  event.type = kVstMidiType;
  event.byteSize = sizeof(VstMidiEvent);
  event.deltaFrames = deltaFrames;
  // Only the low 8 bits are sent: 0x190 goes out as 0x90.
  event.midiData[0] = static_cast<char>(status & 0xFF);
  event.midiData[1] = static_cast<char>(data1 & 0xFF);
  event.midiData[2] = static_cast<char>(data2 & 0xFF);
  return sendOne(plugin, reinterpret_cast<VstEvent*>(&event));
}

// The record carries just the pointer and length as given, so data must hold at least length
// bytes.
int32_t quillSendSysex(CQuill* plugin, int32_t deltaFrames, const uint8_t* data, int32_t length) {
  if (!plugin) return 0;
  VstMidiSysexEvent event;
  std::memset(&event, 0, sizeof(event));
  event.type = kVstSysExType;
  event.byteSize = sizeof(VstMidiSysexEvent);
  event.deltaFrames = deltaFrames;
  event.dumpBytes = length;
  // The host reads the bytes during the call only; the list type is not const.
  event.sysexDump = reinterpret_cast<char*>(const_cast<uint8_t*>(data));
  return sendOne(plugin, reinterpret_cast<VstEvent*>(&event));
}
