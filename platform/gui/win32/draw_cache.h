// What a frame's paints keep from one to the next. GDI+ is slow where it
// draws onto a bitmap under Wine (pixel by pixel), and an editor draws the
// same texts, lines and images in every frame: each drawing is made once
// into a sprite, kept under a key of everything that decides its pixels, and
// laid over the back buffer from then on. Realised fonts and text widths are
// kept too. Whatever a paint and the one before it did not use is let go.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <unordered_map>

#include "platform/gui/font_desc.h"
#include "platform/gui/win32/gdiplus_session.h"
#include "platform/gui/win32/pixels.h"

namespace VSTGUI {

// A key made of values, byte for byte.
class CacheKey {
 public:
  explicit CacheKey(char kind) : bytes(1, kind) {}
  template <class T>
  CacheKey& add(const T& value) {
    static_assert(std::is_trivially_copyable<T>::value, "plain values only");
    bytes.append(reinterpret_cast<const char*>(&value), sizeof(T));
    return *this;
  }
  CacheKey& add(const std::string& text);
  CacheKey& add(const std::wstring& text);
  const std::string& str() const { return bytes; }

 private:
  std::string bytes;
};

class DrawCache {
 public:
  DrawCache();
  ~DrawCache();
  DrawCache(const DrawCache&) = delete;
  DrawCache& operator=(const DrawCache&) = delete;

  // The sprite kept under `key`, or null.
  const Sprite* findSprite(const std::string& key);
  // Keeps `sprite` under `key` and answers the kept one. When the store is
  // full it is kept for this drawing only.
  const Sprite& keepSprite(const std::string& key, Sprite&& sprite);

  const GdiplusFont& font(const CFontDesc& desc);
  // Advance width of `text` in the font for `desc`, measured once; -1 when
  // there is no such font.
  double textWidth(const CFontDesc& desc, const std::wstring& text);

  // Called after each paint.
  void endPaint();

 private:
  template <class T>
  struct Entry {
    T value;
    uint32_t used;
  };
  template <class T>
  void age(std::unordered_map<std::string, Entry<T>>& entries);

  std::unordered_map<std::string, Entry<Sprite>> sprites;
  std::unordered_map<std::string, Entry<std::unique_ptr<GdiplusFont>>> fonts;
  std::unordered_map<std::string, Entry<double>> widths;
  size_t spriteBytes = 0;
  uint32_t paint = 0;
  Sprite passing;  // a sprite that did not fit
  Gdiplus::GpBitmap* scratch = nullptr;
  Gdiplus::GpGraphics* measuring = nullptr;
};

}  // namespace VSTGUI
