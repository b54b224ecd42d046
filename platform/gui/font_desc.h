// A font description: face name, size in pixels and style bits. The kit only
// holds the names; each drawing back end realises them when it draws text.
#pragma once

#include <cstdint>
#include <string>

#include "platform/gui/base_object.h"
#include "platform/gui/geometry.h"

namespace VSTGUI {

enum CTxtFace : int32_t {
  kNormalFace = 0,
  kBoldFace = 1 << 0,
  kItalicFace = 1 << 1,
  kUnderlineFace = 1 << 2,
};

class CFontDesc : public CBaseObject {
 public:
  CFontDesc(const char* name = "", CCoord size = 0, int32_t style = kNormalFace)
      : name(name ? name : ""), size(size), style(style) {}

  const char* getName() const { return name.c_str(); }
  CCoord getSize() const { return size; }
  int32_t getStyle() const { return style; }
  void setName(const char* newName) { name = newName ? newName : ""; }
  void setSize(CCoord newSize) { size = newSize; }
  void setStyle(int32_t newStyle) { style = newStyle; }

 private:
  std::string name;
  CCoord size;
  int32_t style;
};

}  // namespace VSTGUI
