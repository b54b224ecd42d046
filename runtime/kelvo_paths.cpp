/*
 * Splits and joins paths, compares text and locates files beside the plug-in. The functions keep
 * no state and return new strings, leaving their arguments alone, except that listFiles appends to
 * the caller's list. A data file's path is built in steps: modulePath asks the platform for the
 * module's file name, extractFilePath cuts it down to the folder, and dataFilePath adds the name.
 * Both kinds of delimiter are recognised on every platform.
 */
#include "runtime/kelvo_paths.h"

#include "platform/os/module.h"
#include "platform/os/os_files.h"

namespace {
// The size of the module-name buffer that the platform's query fills.
constexpr size_t kModuleNameBuffer = 260;

// Case folding of the C locale: only A to Z change, so the answer never
// depends on the host's locale.
char foldCase(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }
}  // namespace

bool sameText(const std::string& a, const std::string& b) { return a == b; }

bool sameTextNoCase(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (foldCase(a[i]) != foldCase(b[i])) return false;
  }
  return true;
}

bool startsWith(const std::string& start, const std::string& text) {
  return start.size() <= text.size() && text.compare(0, start.size(), start) == 0;
}

// The size test comes first because the subtraction would wrap for an ending longer than the text.
bool endsWith(const std::string& ending, const std::string& text) {
  return ending.size() <= text.size() &&
         text.compare(text.size() - ending.size(), ending.size(), ending) == 0;
}

bool isDelimiter(char c) { return c == '\\' || c == '/'; }

bool hasLeadingDelimiter(const std::string& path) {
  return !path.empty() && isDelimiter(path.front());
}

bool hasTrailingDelimiter(const std::string& path) {
  return !path.empty() && isDelimiter(path.back());
}

std::string includeLeadingDelimiter(const std::string& path) {
  return hasLeadingDelimiter(path) ? path : kOsPathDelimiter + path;
}

// An empty path becomes a lone delimiter.
std::string includeTrailingDelimiter(const std::string& path) {
  return hasTrailingDelimiter(path) ? path : path + kOsPathDelimiter;
}

// Only one delimiter goes: "//a" becomes "/a".
std::string excludeLeadingDelimiter(const std::string& path) {
  return hasLeadingDelimiter(path) ? path.substr(1) : path;
}

int32_t lastDelimiterPos(const std::string& path) {
  const size_t at = path.find_last_of("\\/");
  return at == std::string::npos ? -1 : static_cast<int32_t>(at);
}

// The delimiter stays with the folder, so this result followed by extractFileName gives the whole
// path again: "a/b.wav" splits into "a/" and "b.wav".
std::string extractFilePath(const std::string& path) {
  const size_t at = path.find_last_of("\\/");
  return at == std::string::npos ? std::string() : path.substr(0, at + 1);
}

std::string extractFileName(const std::string& path) {
  const size_t at = path.find_last_of("\\/");
  return at == std::string::npos ? path : path.substr(at + 1);
}

// The dot is part of the answer: "kit.wav" gives ".wav".
std::string extractFileExt(const std::string& path) {
  const size_t at = path.rfind('.');
  return at == std::string::npos ? std::string() : path.substr(at);
}

std::string modulePath(void* module) {
  char buffer[kModuleNameBuffer];
  const size_t n = osModuleFileName(module, buffer, sizeof(buffer));
  return std::string(buffer, n);
}

std::string moduleFolder() { return extractFilePath(modulePath(moduleHandle())); }

std::string dataFilePath(const std::string& name) {
  return moduleFolder() + excludeLeadingDelimiter(name);
}

void listFiles(const std::string& folder, std::vector<std::string>& names) {
  std::vector<std::string> entries;
  if (!osListFolder(folder, entries)) return;
  const std::string prefix = includeTrailingDelimiter(folder);
  for (const std::string& entry : entries) {
    if (entry.empty() || entry[0] == '.') continue;
    // Entries are bare names, so the folder is put in front before asking for the kind.
    if (osPathKind(prefix + entry) != kOsPathFile) continue;
    names.push_back(entry);
  }
}
