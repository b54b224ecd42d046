// Pixels of 32 bits, 0xAARRGGBB premultiplied by alpha, row by row: the form of
// a top-down 32-bit DIB and of GDI+'s PARGB, so that the back buffer goes to
// the window as it is and GDI+'s drawings come back without conversion.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/gui/color.h"

namespace VSTGUI {

struct PixelSurface {
  uint32_t* pixels = nullptr;
  int32_t width = 0;
  int32_t height = 0;
};

// Pixels drawn once and laid over the surface as often as needed; they start
// (left, top) into the box that they were drawn for.
struct Sprite {
  int32_t left = 0;
  int32_t top = 0;
  int32_t width = 0;
  int32_t height = 0;
  std::vector<uint32_t> pixels;
};

uint32_t premultiplied(const CColor& color);

// [left, right) x [top, bottom), bounded to the surface: `color` laid over
// what is there, or put in its place.
void fillPixels(PixelSurface& surface, int32_t left, int32_t top, int32_t right, int32_t bottom,
                uint32_t color, bool replace);

// `sprite` laid over the surface, its box's top left at (x, y); what falls
// beyond the surface is left out.
void blendSprite(PixelSurface& surface, int32_t x, int32_t y, const Sprite& sprite);

// `width` x `height` pixels of `source`, rows `stride` apart, laid over the
// surface with their top left at (x, y), and made transparent: only the lit
// ones are touched, which is what a large box that a drawing hardly fills
// costs little by. The box lies within the surface.
void blendAndClear(PixelSurface& surface, int32_t x, int32_t y, uint32_t* source, int32_t stride,
                   int32_t width, int32_t height);

// Drops the sprite's fully transparent rows and columns at its edges.
void trimSprite(Sprite& sprite);

}  // namespace VSTGUI
