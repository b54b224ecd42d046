// A colour as one packed word: red + green * 256 + blue * 65536 + alpha * 16777216.
// Each channel keeps only its low 8 bits (256 packs as 0, -1 as 255): callers
// hand over plain integers and the packing must not clamp them.
#pragma once

#include <cstdint>

namespace VSTGUI {

struct CColor {
  uint32_t value = 0xff000000u;  // opaque black

  CColor() = default;
  static CColor fromPacked(uint32_t packed) {
    CColor c;
    c.value = packed;
    return c;
  }
  static CColor make(int32_t red, int32_t green, int32_t blue, int32_t alpha = 255) {
    return fromPacked((static_cast<uint32_t>(red) & 0xffu) |
                      ((static_cast<uint32_t>(green) & 0xffu) << 8) |
                      ((static_cast<uint32_t>(blue) & 0xffu) << 16) |
                      ((static_cast<uint32_t>(alpha) & 0xffu) << 24));
  }

  uint8_t red() const { return static_cast<uint8_t>(value); }
  uint8_t green() const { return static_cast<uint8_t>(value >> 8); }
  uint8_t blue() const { return static_cast<uint8_t>(value >> 16); }
  uint8_t alpha() const { return static_cast<uint8_t>(value >> 24); }

  bool operator==(const CColor& other) const { return value == other.value; }
  bool operator!=(const CColor& other) const { return value != other.value; }
};

}  // namespace VSTGUI
