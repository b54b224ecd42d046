/*
 * Composites premultiplied 32-bit pixels in software. Sprites, drawn boxes and translucent fills
 * share one per-pixel blend that handles two channels per multiplication; opaque or replacing
 * fills write the colour directly. Fill colours have to be premultiplied beforehand. Trimming a
 * sprite shrinks the area that later blends walk over without moving its picture.
 */
#include "platform/gui/win32/pixels.h"

#include <algorithm>

namespace VSTGUI {

namespace {

// x * k / 255, rounded, for two 8-bit channels 16 bits apart at once.
inline uint32_t scalePair(uint32_t pair, uint32_t k) {
  // A channel product plus 128 is at most 65153, so the lower channel cannot carry into the upper.
  // Adding the high byte back turns the division by 256 into one by 255: 200 at k 128 gives 25728,
  // then 25828, and the result is 100.
  uint32_t t = pair * k + 0x00800080u;
  return ((t + ((t >> 8) & 0x00ff00ffu)) >> 8) & 0x00ff00ffu;
}

// Premultiplied source over destination: s + d * (1 - source alpha).
inline uint32_t over(uint32_t d, uint32_t s) {
  const uint32_t alpha = s >> 24;
  if (alpha == 255) return s;
  if (alpha == 0) return d;
  const uint32_t k = 255 - alpha;
  // No channel overflows while the source's colours stay within its alpha: 0x80800000 over
  // 0xffffffff has k 127 and gives 0xffff7f7f.
  return s + scalePair(d & 0x00ff00ffu, k) + (scalePair((d >> 8) & 0x00ff00ffu, k) << 8);
}

}  // namespace

uint32_t premultiplied(const CColor& c) {
  const uint32_t a = c.alpha();
  const uint32_t straight = (uint32_t(c.red()) << 16) | uint32_t(c.blue());
  return (a << 24) | scalePair(straight, a) | (scalePair(c.green(), a) << 8);
}

void fillPixels(PixelSurface& surface, int32_t left, int32_t top, int32_t right, int32_t bottom,
                uint32_t color, bool replace) {
  left = std::max(left, 0);
  top = std::max(top, 0);
  right = std::min(right, surface.width);
  bottom = std::min(bottom, surface.height);
  if (left >= right || top >= bottom) return;
  for (int32_t y = top; y < bottom; ++y) {
    uint32_t* row = surface.pixels + static_cast<size_t>(y) * surface.width;
    // Replacing stores even a translucent colour unchanged, alpha included.
    if (replace || (color >> 24) == 255)
      std::fill(row + left, row + right, color);
    else
      for (int32_t x = left; x < right; ++x) row[x] = over(row[x], color);
  }
}

void blendSprite(PixelSurface& surface, int32_t x, int32_t y, const Sprite& sprite) {
  x += sprite.left;
  y += sprite.top;
  const int32_t left = std::max(x, 0), top = std::max(y, 0);
  const int32_t right = std::min(x + sprite.width, surface.width);
  const int32_t bottom = std::min(y + sprite.height, surface.height);
  for (int32_t row = top; row < bottom; ++row) {
    uint32_t* d = surface.pixels + static_cast<size_t>(row) * surface.width;
    // Shifted back by x so that both rows are indexed by surface column: at x = -3, column 0 reads
    // the sprite's column 3.
    const uint32_t* s = sprite.pixels.data() + static_cast<size_t>(row - y) * sprite.width - x;
    for (int32_t col = left; col < right; ++col) d[col] = over(d[col], s[col]);
  }
}

void blendAndClear(PixelSurface& surface, int32_t x, int32_t y, uint32_t* source, int32_t stride,
                   int32_t width, int32_t height) {
  const int32_t kBlock = 8;  // transparent runs are passed over a block at a time
  for (int32_t row = 0; row < height; ++row) {
    uint32_t* d = surface.pixels + static_cast<size_t>(y + row) * surface.width + x;
    uint32_t* s = source + static_cast<size_t>(row) * stride;
    for (int32_t start = 0; start < width; start += kBlock) {
      const int32_t end = std::min(start + kBlock, width);
      uint32_t lit = 0;
      for (int32_t col = start; col < end; ++col) lit |= s[col];
      if (!lit) continue;
      for (int32_t col = start; col < end; ++col) {
        d[col] = over(d[col], s[col]);
        // Cleared only after blending has read it.
        s[col] = 0;
      }
    }
  }
}

void trimSprite(Sprite& sprite) {
  // The bounds start inside out, so a sprite without a lit pixel ends with right at 0 and is
  // emptied below.
  int32_t left = sprite.width, top = sprite.height, right = 0, bottom = 0;
  for (int32_t y = 0; y < sprite.height; ++y) {
    const uint32_t* row = sprite.pixels.data() + static_cast<size_t>(y) * sprite.width;
    for (int32_t x = 0; x < sprite.width; ++x) {
      if (row[x] == 0) continue;
      left = std::min(left, x);
      right = std::max(right, x + 1);
      top = std::min(top, y);
      bottom = y + 1;
    }
  }
  if (right <= left) {
    sprite = Sprite();
    return;
  }
  if (left == 0 && top == 0 && right == sprite.width && bottom == sprite.height) return;
  std::vector<uint32_t> kept(static_cast<size_t>(right - left) * (bottom - top));
  for (int32_t y = top; y < bottom; ++y)
    std::copy(sprite.pixels.begin() + static_cast<size_t>(y) * sprite.width + left,
              sprite.pixels.begin() + static_cast<size_t>(y) * sprite.width + right,
              kept.begin() + static_cast<size_t>(y - top) * (right - left));
  // The offset grows by what was cut, so the picture stays put: left 2 with 3 columns dropped
  // becomes 5. The old width served as row stride in the copy above and may change only now.
  sprite.left += left;
  sprite.top += top;
  sprite.width = right - left;
  sprite.height = bottom - top;
  sprite.pixels.swap(kept);
}

}  // namespace VSTGUI
