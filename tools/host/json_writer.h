// A small JSON writer: objects and arrays with pretty indentation. Texts from
// plug-ins are taken as Latin-1 and escaped so the output is always valid.
#pragma once

#include <cstdint>
#include <string>

class JsonWriter {
 public:
  void beginObject(const char* key = nullptr) { open(key, '{'); }
  void endObject() { close('}'); }
  void beginArray(const char* key = nullptr) { open(key, '['); }
  void endArray() { close(']'); }

  void value(const char* key, const std::string& text);
  void value(const char* key, const char* text) { value(key, std::string(text)); }
  void value(const char* key, int64_t number);
  void value(const char* key, int32_t number) { value(key, static_cast<int64_t>(number)); }
  void value(const char* key, double number);  // non-finite numbers become null
  void value(const char* key, bool flag);

  const std::string& str() const { return out; }

 private:
  void open(const char* key, char bracket);
  void close(char bracket);
  void item(const char* key);
  static std::string quoted(const std::string& text);

  std::string out;
  int depth = 0;
  bool first = true;
};
