// What a frame's paints keep from one to the next. GDI+ is slow where it
// draws onto a bitmap under Wine (pixel by pixel), and an editor draws the
// same texts, lines and images in every frame: a drawing seen again in a
// later paint is made once into a sprite, kept under a key of everything that
// decides its pixels, and laid over the back buffer from then on. A drawing
// seen for the first time is drawn through the layer and not kept, so that one
// that changes in every paint costs no more than drawing it. Realised fonts
// and text widths are kept too.
//
// The store ages by whole paints: what neither the last whole paint nor the
// one before it used is let go, and paints of a part of the frame (a window
// passing over it) let nothing go. The sprites' bytes never pass a cap of a few
// whole frames; the least recently used go first.
#pragma once

#include <cstdint>
#include <list>
#include <memory>
#include <string>
#include <type_traits>
#include <unordered_map>

#include "platform/gui/font_desc.h"
#include "platform/gui/win32/draw_layer.h"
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
  // About six whole frames of the editor's size.
  static constexpr size_t kDefaultCapBytes = size_t(8) << 20;

  explicit DrawCache(size_t capBytes = kDefaultCapBytes);
  ~DrawCache();
  DrawCache(const DrawCache&) = delete;
  DrawCache& operator=(const DrawCache&) = delete;

  // The sprite kept under `key`, or null.
  const Sprite* findSprite(const std::string& key);
  // True when `key` was drawn in an earlier paint and is worth a sprite now;
  // else its sighting is noted.
  bool seenBefore(const std::string& key);
  // Keeps `sprite` under `key`, letting the least recently used go to make
  // room, and answers the kept one. One larger than the cap is held for this
  // drawing only.
  const Sprite& keepSprite(const std::string& key, Sprite&& sprite);
  // Where drawings are made before they are laid or kept.
  DrawLayer& layer() { return drawLayer; }

  const GdiplusFont& font(const CFontDesc& desc);
  // Advance width of `text` in the font for `desc`, measured once; -1 when
  // there is no such font.
  double textWidth(const CFontDesc& desc, const std::wstring& text);

  // Called after each paint; `whole` when it painted the whole frame.
  void endPaint(bool whole = true);

  // What the store holds: its sprites and their bytes (pixels and keys).
  size_t spriteCount() const { return sprites.size(); }
  size_t spriteBytes() const { return heldBytes; }

 private:
  template <class T>
  struct Entry {
    T value;
    int64_t used;  // the paint that last used it
  };
  struct KeptSprite {
    Sprite sprite;
    int64_t used;
    std::list<const std::string*>::iterator order;
    size_t bytes;
  };
  // Lets go of what is stale after a whole paint and, past `most` entries,
  // of what this paint did not use.
  template <class Map, class Used>
  void age(Map& entries, size_t most, bool whole, const Used& used);
  void dropSprite(std::unordered_map<std::string, KeptSprite>::iterator entry);

  const size_t capBytes;
  std::unordered_map<std::string, KeptSprite> sprites;
  std::list<const std::string*> recency;  // the sprites' keys, least recently used first
  std::unordered_map<std::string, Entry<std::unique_ptr<GdiplusFont>>> fonts;
  std::unordered_map<std::string, Entry<double>> widths;
  std::unordered_map<std::string, int64_t> sightings;  // key: the paint that drew it
  size_t heldBytes = 0;
  int64_t paint = 0;
  int64_t lastWhole = -1;  // the last whole paint
  // The whole paint before it: what was last used there or earlier goes at
  // the end of the next whole paint.
  int64_t wholeBefore = -1;
  Sprite passing;  // a sprite larger than the cap
  DrawLayer drawLayer;
  Gdiplus::GpBitmap* scratch = nullptr;
  Gdiplus::GpGraphics* measuring = nullptr;
};

}  // namespace VSTGUI
