// Names an image among the library's own resources: by number or by name.
#pragma once

#include <cstdint>

namespace VSTGUI {

class CResourceDescription {
 public:
  enum Kind : int32_t { kIntegerType = 0, kStringType = 1 };

  CResourceDescription(int32_t id) : type(kIntegerType), id(id) {}
  CResourceDescription(const char* name) : type(kStringType), name(name) {}

  Kind type;
  union {
    int32_t id;
    const char* name;
  };
};

}  // namespace VSTGUI
