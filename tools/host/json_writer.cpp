/*
 * Builds indented JSON in one string. Values and opening brackets go through item(), which picks
 * the comma, line break and indentation from depth and first, so callers must pair each begin with
 * its end.
 */
#include "tools/host/json_writer.h"

#include <cmath>
#include <cstdio>

std::string JsonWriter::quoted(const std::string& text) {
  std::string q = "\"";
  for (unsigned char c : text) {
    if (c == '"' || c == '\\') {
      q += '\\';
      q += static_cast<char>(c);
    } else if (c < 0x20 || c >= 0x7f) {
      char esc[8];
      std::snprintf(esc, sizeof(esc), "\\u%04x", c);
      q += esc;
    } else {
      q += static_cast<char>(c);
    }
  }
  return q + "\"";
}

void JsonWriter::item(const char* key) {
  if (depth > 0) {
    out += first ? "\n" : ",\n";
    out.append(static_cast<size_t>(depth) * 2, ' ');
  }
  first = false;
  if (key) out += quoted(key) + ": ";
}

void JsonWriter::open(const char* key, char bracket) {
  item(key);
  out += bracket;
  ++depth;
  first = true;
}

void JsonWriter::close(char bracket) {
  --depth;
  // first is still true here only for an empty container, which closes on the same line, as in [].
  if (!first) {
    out += '\n';
    out.append(static_cast<size_t>(depth) * 2, ' ');
  }
  out += bracket;
  first = false;
  if (depth == 0) out += '\n';
}

void JsonWriter::value(const char* key, const std::string& text) {
  item(key);
  out += quoted(text);
}

void JsonWriter::value(const char* key, int64_t number) {
  item(key);
  out += std::to_string(number);
}

void JsonWriter::value(const char* key, double number) {
  item(key);
  if (!std::isfinite(number)) {
    out += "null";
    return;
  }
  char text[40];
  // Nine significant digits are enough to restore a 32-bit float exactly.
  std::snprintf(text, sizeof(text), "%.9g", number);
  out += text;
}

void JsonWriter::value(const char* key, bool flag) {
  item(key);
  out += flag ? "true" : "false";
}
