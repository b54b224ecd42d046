// `editor PLUGIN --png OUT.png [options]`: opens the plug-in's editor in a real
// top-level window as a host would (open, sample rate, block size, parameters,
// resume, effEditOpen), idles it at a host's rate, clicks where asked, sends
// the keys asked for (down, then up), saves what the window shows, closes
// everything, and prints the parameters then, with the plug-in's answers to
// the keys while its editor was open and once more after it was closed.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "tools/host/editor_window.h"
#include "tools/host/host_commands.h"
#include "tools/host/host_plugin.h"
#include "tools/host/json_writer.h"

namespace {

constexpr int32_t kIdleMilliseconds = 20;  // hosts idle editors every 15 to 30 ms
constexpr int32_t kHoldFrames = 4;         // a click is held this long, and as long after

struct Click {
  int32_t x, y, bits;
};

// As effEditKeyDown and effEditKeyUp carry it: character in the index,
// virtual key in the value, modifier bits in the float.
struct Key {
  int32_t character, virt, modifiers;
  intptr_t answers[4];  // down and up with the editor open, then closed
};

struct EditorOptions {
  std::string pluginPath, pngPath;
  int32_t frames = 10;
  std::vector<Click> clicks;
  std::vector<Key> keys;
  std::vector<std::pair<int32_t, float>> parameters;
};

const char kUsage[] =
    "usage: lumo-host editor PLUGIN --png OUT.png [--frames N] [--click X,Y[,BUTTONS]]... "
    "[--key CHAR[,VIRT[,MODIFIERS]]]... [--param INDEX=VALUE]...";

int fail(const std::string& message) {
  std::fprintf(stderr, "%s\n", message.c_str());
  return 1;
}

bool parseInt(const std::string& text, long low, long high, int32_t& out) {
  char* end = nullptr;
  const long value = std::strtol(text.c_str(), &end, 10);
  if (text.empty() || *end || value < low || value > high) return false;
  out = static_cast<int32_t>(value);
  return true;
}

std::vector<std::string> splitCommas(const std::string& text) {
  std::vector<std::string> parts(1);
  for (char c : text) {
    if (c == ',')
      parts.emplace_back();
    else
      parts.back() += c;
  }
  return parts;
}

// X,Y[,BUTTONS]: BUTTONS as the script's mouse word (left 1, right 2, middle
// 64; control 4, shift 8, alt 16); a left click by default.
bool parseClick(const std::string& text, Click& click) {
  const std::vector<std::string> parts = splitCommas(text);
  click.bits = kMouseLeft;
  if (parts.size() < 2 || parts.size() > 3) return false;
  if (!parseInt(parts[0], 0, 32767, click.x) || !parseInt(parts[1], 0, 32767, click.y)) return false;
  if (parts.size() == 3 && !parseInt(parts[2], 0, 127, click.bits)) return false;
  return (click.bits & (kMouseLeft | kMouseRight | kMouseMiddle)) != 0;
}

// CHAR[,VIRT[,MODIFIERS]]: the character code, the virtual key and the
// modifier bits as numbers; no virtual key and no modifier by default.
bool parseKey(const std::string& text, Key& key) {
  const std::vector<std::string> parts = splitCommas(text);
  key = Key();
  if (parts.size() > 3 || !parseInt(parts[0], -2147483647L - 1, 2147483647L, key.character))
    return false;
  if (parts.size() > 1 && !parseInt(parts[1], 0, 255, key.virt)) return false;
  return parts.size() < 3 || parseInt(parts[2], 0, 255, key.modifiers);
}

// Down, then up; the two answers go to `answers`.
void sendKey(const HostedPlugin& plugin, const Key& key, intptr_t* answers) {
  answers[0] = plugin.dispatch(effEditKeyDown, key.character, key.virt, nullptr,
                               static_cast<float>(key.modifiers));
  answers[1] = plugin.dispatch(effEditKeyUp, key.character, key.virt, nullptr,
                               static_cast<float>(key.modifiers));
}

bool parseOptions(int argc, char** argv, EditorOptions& o, std::string& error) {
  if (argc < 1) {
    error = kUsage;
    return false;
  }
  o.pluginPath = argv[0];
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    const bool hasValue = i + 1 < argc;
    if (arg == "--png" && hasValue) {
      o.pngPath = argv[++i];
    } else if (arg == "--frames" && hasValue) {
      if (!parseInt(argv[++i], 1, 100000, o.frames)) {
        error = "--frames wants a count from 1 to 100000";
        return false;
      }
    } else if (arg == "--click" && hasValue) {
      Click click;
      if (!parseClick(argv[++i], click)) {
        error = std::string("--click wants X,Y or X,Y,BUTTONS with a button, got ") + argv[i];
        return false;
      }
      o.clicks.push_back(click);
    } else if (arg == "--key" && hasValue) {
      Key key;
      if (!parseKey(argv[++i], key)) {
        error = std::string("--key wants CHAR[,VIRT[,MODIFIERS]] as numbers, got ") + argv[i];
        return false;
      }
      o.keys.push_back(key);
    } else if (arg == "--param" && hasValue) {
      const std::string spec = argv[++i];
      const size_t eq = spec.find('=');
      int32_t index = 0;
      if (eq == std::string::npos || !parseInt(spec.substr(0, eq), 0, 1 << 20, index)) {
        error = "--param wants INDEX=VALUE, got " + spec;
        return false;
      }
      o.parameters.emplace_back(index, std::strtof(spec.c_str() + eq + 1, nullptr));
    } else {
      error = "unknown or incomplete option: " + arg;
      return false;
    }
  }
  if (o.pngPath.empty()) {
    error = kUsage;
    return false;
  }
  return true;
}

// One host idle round: the window system's events, then the editor's idle.
void idleFrames(HostedPlugin& plugin, EditorWindow& window, int32_t frames) {
  for (int32_t i = 0; i < frames; ++i) {
    window.pump();
    plugin.dispatch(effEditIdle);
    window.pump();
    std::this_thread::sleep_for(std::chrono::milliseconds(kIdleMilliseconds));
  }
}

}  // namespace

int runEditor(int argc, char** argv) {
  EditorOptions o;
  std::string error;
  if (!parseOptions(argc, argv, o, error)) return fail(error);

  HostedPlugin plugin;
  if (!plugin.load(o.pluginPath, error)) return fail(error);
  const AEffect* e = plugin.effect();
  if (!(e->flags & effFlagsHasEditor)) return fail("the plug-in has no editor");
  ERect* rect = nullptr;
  if (!plugin.dispatch(effEditGetRect, 0, 0, &rect) || !rect) return fail("the editor has no size");
  const int32_t width = rect->right - rect->left;
  const int32_t height = rect->bottom - rect->top;
  if (width <= 0 || height <= 0) return fail("the editor's size is empty");

  plugin.setSampleRate(44100.0f);
  plugin.setBlockSize(512);
  for (const auto& p : o.parameters) {
    if (p.first >= e->numParams) return fail("no parameter " + std::to_string(p.first));
    plugin.setParameter(p.first, p.second);
  }
  plugin.resume();

  EditorWindow window;
  if (!window.open(width, height, error)) return fail(error);
  if (!plugin.dispatch(effEditOpen, 0, 0, window.handle()))
    return fail("the editor did not open in the host's window");

  idleFrames(plugin, window, o.frames);
  for (const Click& click : o.clicks) {
    window.sendMouse(MouseAction::kMove, click.x, click.y, 0);
    window.sendMouse(MouseAction::kPress, click.x, click.y, click.bits);
    idleFrames(plugin, window, kHoldFrames);
    window.sendMouse(MouseAction::kRelease, click.x, click.y, click.bits);
    idleFrames(plugin, window, kHoldFrames);
  }
  for (Key& key : o.keys) {
    sendKey(plugin, key, key.answers);
    idleFrames(plugin, window, 1);
  }

  Picture picture;
  const bool saved = window.capture(picture, error) && savePng(o.pngPath, picture, error);
  plugin.dispatch(effEditClose);
  window.pump();
  for (Key& key : o.keys) sendKey(plugin, key, key.answers + 2);
  plugin.suspend();

  JsonWriter json;
  json.beginObject();
  json.value("plugin", o.pluginPath);
  json.value("width", width);
  json.value("height", height);
  json.value("png", o.pngPath);
  json.beginArray("keys");
  for (const Key& key : o.keys) {
    json.beginObject();
    json.value("character", key.character);
    json.value("downOpen", static_cast<int64_t>(key.answers[0]));
    json.value("upOpen", static_cast<int64_t>(key.answers[1]));
    json.value("downClosed", static_cast<int64_t>(key.answers[2]));
    json.value("upClosed", static_cast<int64_t>(key.answers[3]));
    json.endObject();
  }
  json.endArray();
  writeParameters(json, plugin);
  json.endObject();
  plugin.close();
  if (!saved) return fail(error);
  std::fputs(json.str().c_str(), stdout);
  return 0;
}
