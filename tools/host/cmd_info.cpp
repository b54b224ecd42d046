// `info PLUGIN [--chunk-in FILE]`: everything a host reads from a freshly
// opened instance, or from one that has just been given that chunk.
#include <cstdio>
#include <string>

#include "tools/host/host_commands.h"
#include "tools/host/host_plugin.h"
#include "tools/host/json_writer.h"

namespace {
// A four-character ID as text when all of it is printable.
std::string idText(int32_t id) {
  // Goes from the highest byte down, so 0x41424344 reads "ABCD". One byte outside 0x20 to 0x7e
  // makes the whole result empty, not just that character.
  std::string text;
  for (int shift = 24; shift >= 0; shift -= 8) {
    const char c = static_cast<char>((id >> shift) & 0xFF);
    if (c < 0x20 || c > 0x7e) return std::string();
    text += c;
  }
  return text;
}

// The raw word stands beside the decoded bits so that flags without a name here can still be seen
// in the output.
void writeFlags(JsonWriter& json, int32_t flags) {
  json.beginObject("flags");
  json.value("value", flags);
  json.value("hasEditor", (flags & effFlagsHasEditor) != 0);
  json.value("canReplacing", (flags & effFlagsCanReplacing) != 0);
  json.value("programChunks", (flags & effFlagsProgramChunks) != 0);
  json.value("isSynth", (flags & effFlagsIsSynth) != 0);
  json.value("noSoundInStop", (flags & effFlagsNoSoundInStop) != 0);
  json.value("canDoubleReplacing", (flags & effFlagsCanDoubleReplacing) != 0);
  json.endObject();
}

}  // namespace

// Queries the plug-in at the moment of the call, so the result reflects a chunk or parameters set
// before. The array is a named member, so the caller must have a JSON object open. The editor
// command calls this too, which is why it stands outside the unnamed namespaces.
void writeParameters(JsonWriter& json, const HostedPlugin& plugin) {
  json.beginArray("parameters");
  for (int32_t i = 0; i < plugin.effect()->numParams; ++i) {
    json.beginObject();
    json.value("index", i);
    json.value("name", plugin.text(effGetParamName, i));
    json.value("label", plugin.text(effGetParamLabel, i));
    json.value("display", plugin.text(effGetParamDisplay, i));
    json.value("value", static_cast<double>(plugin.getParameter(i)));
    json.endObject();
  }
  json.endArray();
}

namespace {
// Stores the plug-in's answers as plain numbers rather than true or false, so that different
// non-zero answers stay distinguishable.
void writeCanDo(JsonWriter& json, const HostedPlugin& plugin) {
  json.beginObject("canDo");
  for (const char* what : {"receiveVstMidiEvent", "receiveVstEvents", "sendVstMidiEvent",
                           "sendVstEvents", "receiveVstTimeInfo", "offline", "bypass"}) {
    // The question is copied because dispatch gets a writable pointer, and a string literal must
    // not be written to.
    std::string text = what;
    json.value(what, static_cast<int64_t>(plugin.dispatch(effCanDo, 0, 0, &text[0])));
  }
  json.endObject();
}
}  // namespace

// Here argv[0] is the plug-in's path, not a program name. The result is 2 for wrong usage, 1 when
// the plug-in or the chunk file cannot be read, and 0 once the report is printed.
int runInfo(int argc, char** argv) {
  const bool withChunk = argc == 3 && std::string(argv[1]) == "--chunk-in";
  if (argc != 1 && !withChunk) {
    std::fprintf(stderr, "usage: lumo-host info PLUGIN [--chunk-in FILE]\n");
    return 2;
  }
  HostedPlugin plugin;
  std::string error;
  if (!plugin.load(argv[0], error)) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return 1;
  }
  if (withChunk) {
    std::vector<uint8_t> chunk;
    if (!readBytes(argv[2], chunk)) {
      std::fprintf(stderr, "cannot read %s\n", argv[2]);
      return 1;
    }
    // Has to come before the queries below, since the report is meant to show the state after the
    // chunk.
    plugin.setChunk(chunk);
  }
  const AEffect* e = plugin.effect();
  JsonWriter json;
  json.beginObject();
  json.value("plugin", std::string(argv[0]));
  writeFlags(json, e->flags);
  json.value("uniqueId", e->uniqueID);
  json.value("uniqueIdText", idText(e->uniqueID));
  json.value("version", e->version);
  json.value("vstVersion", static_cast<int64_t>(plugin.dispatch(effGetVstVersion)));
  json.value("numInputs", e->numInputs);
  json.value("numOutputs", e->numOutputs);
  json.value("numPrograms", e->numPrograms);
  json.value("numParams", e->numParams);
  json.value("initialDelay", e->initialDelay);
  json.value("effectName", plugin.text(effGetEffectName));
  json.value("vendorString", plugin.text(effGetVendorString));
  json.value("productString", plugin.text(effGetProductString));
  json.value("vendorVersion", static_cast<int64_t>(plugin.dispatch(effGetVendorVersion)));
  json.value("programName", plugin.text(effGetProgramName));
  json.value("category", static_cast<int64_t>(plugin.dispatch(effGetPlugCategory)));
  writeCanDo(json, plugin);
  writeParameters(json, plugin);
  // Asks the plug-in for its own chunk even when one was given, so input and output can be
  // compared.
  const std::vector<uint8_t> chunk = plugin.getChunk();
  json.beginObject("chunk");
  json.value("size", static_cast<int64_t>(chunk.size()));
  json.value("hex", hexBytes(chunk));
  json.endObject();
  json.endObject();
  plugin.close();
  // Nothing goes to stdout until the report is complete, so a run that fails earlier leaves no
  // partial JSON there.
  std::fputs(json.str().c_str(), stdout);
  return 0;
}
