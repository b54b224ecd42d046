/*
 * Draws lines, shapes, text and images over a pixel surface. Most drawing methods reduce their
 * arguments and the current colours to a key, a box the drawing can reach and a lambda of GDI+
 * calls, and hand these to drawThrough(), which either lays a kept sprite or runs the lambda on
 * the cache's layer. A matching key skips the lambda, so whatever the lambda's pixels depend on
 * has to be in the key. Fills that land on whole pixels, and fill(), go around all this and write
 * to the surface themselves.
 */
#include "platform/gui/win32/gdiplus_context.h"

#include <algorithm>
#include <cmath>

#include "platform/gui/bitmap.h"
#include "platform/gui/win32/gdiplus_bitmap.h"

// Pixel convention, the same as the Cairo back end's: a filled rectangle
// covers [left, right) x [top, bottom), and lines run through the pixels at
// their integer coordinates with square caps, so a line from (x1, y) to
// (x2, y) lights pixels x1 to x2. GDI+ puts pixel centres on integer
// coordinates (no pixel offset) for shapes; images are placed with the
// half-pixel offset, which maps image pixels one to one.
//
// Each drawing is made by GDI+ onto the transparent layer over the pixels it
// can reach, moved there by whole pixels so that it falls on the same pixel
// grid, and laid over the back buffer, or kept as a sprite and laid from
// there: the same pixels either way, and the same as drawing it there
// straight away, to the rounding of one step.

namespace VSTGUI {

namespace {

float f(CCoord value) { return static_cast<float>(value); }

// A value that is not a number is not whole either, as it never equals itself.
bool whole(CCoord value) { return value == std::floor(value); }

bool wholeRect(const CRect& rect) {
  return whole(rect.left) && whole(rect.top) && whole(rect.right) && whole(rect.bottom);
}

// Sorts the sides first, so a line drawn leftwards still gives a proper box: from x 10 to x 4,
// widened by 2, is 2 to 12.
CRect widened(const CRect& rect, CCoord by) {
  return CRect(std::min(rect.left, rect.right) - by, std::min(rect.top, rect.bottom) - by,
               std::max(rect.left, rect.right) + by, std::max(rect.top, rect.bottom) + by);
}

// Null when GDI+ cannot make the pen, which callers check for; otherwise the caller deletes it.
// The square caps carry a line half a pixel past both end points, which lights the end pixels.
Gdiplus::GpPen* newPen(const CColor& color) {
  Gdiplus::GpPen* pen = nullptr;
  gdip::GdipCreatePen1(toArgb(color), 1.0f, Gdiplus::UnitPixel, &pen);
  if (pen) {
    gdip::GdipSetPenStartCap(pen, Gdiplus::LineCapSquare);
    gdip::GdipSetPenEndCap(pen, Gdiplus::LineCapSquare);
  }
  return pen;
}

Gdiplus::GpBrush* newBrush(const CColor& color) {
  Gdiplus::GpSolidFill* brush = nullptr;
  gdip::GdipCreateSolidFill(toArgb(color), &brush);
  return brush;
}

}  // namespace

GdiplusDrawContext::GdiplusDrawContext(const PixelSurface& surface, DrawCache& cache)
    : surface(surface), cache(cache) {
  setSurface(CRect(0, 0, surface.width, surface.height));
}

GdiplusDrawContext::~GdiplusDrawContext() = default;

// Cuts the reach down to what can be seen, completes the key with that box and the clip, then
// takes the pixels from the cache or has `render` make them. Callers leave the clip out of their
// keys because it is added here.
void GdiplusDrawContext::drawThrough(CacheKey& key, const CRect& reach, const CRect& clip,
                                     const Render& render) {
  CRect visible = reach;
  visible.bound(clip);
  visible.bound(CRect(0, 0, surface.width, surface.height));
  if (visible.isEmpty()) return;  // a side that is not a number included
  // Rounded outwards, so that partly covered pixels belong to the box: 2.3 to 5.1 becomes 2 to 6.
  const int32_t left = static_cast<int32_t>(std::floor(visible.left));
  const int32_t top = static_cast<int32_t>(std::floor(visible.top));
  const int32_t right = static_cast<int32_t>(std::ceil(visible.right));
  const int32_t bottom = static_cast<int32_t>(std::ceil(visible.bottom));
  // The clip decides pixels only where it cuts into the box.
  CRect cut = clip;
  // Clips of 0 to 100 and 0 to 200 around a box of 10 to 20 both become 10 to 20, so the two share
  // one key and one sprite.
  cut.bound(CRect(left, top, right, bottom));
  // The box's position is part of the key, so the same shape moved elsewhere is a different
  // drawing.
  key.add(left).add(top).add(right).add(bottom).add(cut);
  if (const Sprite* sprite = cache.findSprite(key.str())) {
    blendSprite(surface, left, top, *sprite);
    return;
  }
  // The clip in the layer's own pixels: a box from 10 with a cut from 12 gives 2.
  const CRect spriteClip(cut.left - left, cut.top - top, cut.right - left, cut.bottom - top);
  DrawLayer& layer = cache.layer();
  // The shift takes the box's corner to the layer's (0, 0). When GDI+ cannot draw, the surface
  // stays as it was and the key is not reported to the cache as seen.
  if (!layer.draw(right - left, bottom - top, spriteClip, [&](Gdiplus::GpGraphics* graphics) {
        render(graphics, -static_cast<double>(left), -static_cast<double>(top));
      }))
    return;
  // Drawn once, a drawing is laid and forgotten; drawn again in a later paint, it is kept.
  if (cache.seenBefore(key.str()))
    blendSprite(surface, left, top, cache.keepSprite(key.str(), layer.takeSprite()));
  else
    layer.blendOnto(surface, left, top);
}

// With antialiasing, an edge at a whole coordinate runs through the middle of a pixel and lights
// it in part, so that case is left to GDI+. A fractional clip would cut pixels too.
bool GdiplusDrawContext::fillsWholePixels(const CRect& rect) const {
  return !isAntialiased() && wholeRect(rect) && wholeRect(clipRect);
}

// Call it only after checking that the clip and `rect` are whole; the casts then lose nothing. The
// final false lays the colour over what is there, where fill() passes true to replace it.
void GdiplusDrawContext::fillWholePixels(const CRect& rect, const CColor& color) {
  CRect box = rect;
  box.bound(clipRect);
  fillPixels(surface, static_cast<int32_t>(box.left), static_cast<int32_t>(box.top),
             static_cast<int32_t>(box.right), static_cast<int32_t>(box.bottom),
             premultiplied(color), false);
}

void GdiplusDrawContext::setShapeMode(Gdiplus::GpGraphics* graphics) const {
  gdip::GdipSetSmoothingMode(graphics, isAntialiased() ? Gdiplus::SmoothingModeAntiAlias
                                                       : Gdiplus::SmoothingModeNone);
}

// The kind letter keeps apart drawings whose other values agree: a rectangle's fill is 'R' and its
// outline 'r'.
CacheKey GdiplusDrawContext::shapeKey(char kind, const CRect& rect, const CColor& color) const {
  CacheKey key(kind);
  key.add(rect).add(color).add(isAntialiased());
  return key;
}

void GdiplusDrawContext::fill(const CRect& area, const CColor& color) {
  // Pixels whose centres lie inside, as GDI+ fills without antialiasing.
  const CRect part = visiblePart(area);
  if (part.isEmpty()) return;
  // Takes the centre of pixel n as n + 0.5: an area from 2.6 to 5.4 gives 3 to 5, so pixels 3 and
  // 4. An edge at 2.5 gives 2 on either side, so areas that share an edge neither overlap nor
  // leave a gap.
  auto edge = [](CCoord value) { return static_cast<int32_t>(std::ceil(value - 0.5)); };
  fillPixels(surface, edge(part.left), edge(part.top), edge(part.right), edge(part.bottom),
             premultiplied(color), true);
}

// Asks the cache again only when the current font differs in name, size or style from the one last
// used. The font belongs to the cache and must not be deleted here.
const GdiplusFont& GdiplusDrawContext::currentFont() {
  if (!font || !font->matches(*getFont())) font = &cache.font(*getFont());
  return *font;
}

CCoord GdiplusDrawContext::getStringWidth(const char* utf8) {
  return cache.textWidth(*getFont(), wideFromUtf8(utf8));
}

// Draws from the pen position to `point` and leaves the pen there, even if the line was clipped
// away or could not be drawn, so that a chain of calls stays connected.
void GdiplusDrawContext::lineTo(const CPoint& point) {
  const CPoint from = penPosition;
  const CColor color = frameColor;
  CacheKey key('L');
  // The direction counts: the same line drawn from its other end has another key.
  key.add(from).add(point).add(color).add(isAntialiased());
  // A one-pixel pen with square caps, and its antialiased edge.
  const CRect reach = widened(CRect(from.x, from.y, point.x, point.y), 2);
  drawThrough(key, reach, clipRect, [&](Gdiplus::GpGraphics* graphics, double dx, double dy) {
    setShapeMode(graphics);
    if (Gdiplus::GpPen* pen = newPen(color)) {
      gdip::GdipDrawLine(graphics, pen, f(from.x + dx), f(from.y + dy), f(point.x + dx),
                         f(point.y + dy));
      gdip::GdipDeletePen(pen);
    }
  });
  penPosition = point;
}

void GdiplusDrawContext::drawRect(const CRect& rect, int32_t style) {
  // Only the fill is cut to the visible part. The outline below keeps the full `rect`, since a cut
  // one would get a frame line along the edge of the clip.
  const CRect visible = visiblePart(rect);
  if ((style == kDrawFilled || style == kDrawFilledAndStroked) && !visible.isEmpty()) {
    if (fillsWholePixels(visible)) {
      fillWholePixels(visible, fillColor);
    } else {
      const CColor color = fillColor;
      // Keyed by the visible part, which is what the lambda fills, not by the whole `rect`.
      CacheKey key = shapeKey('R', visible, color);
      drawThrough(key, widened(visible, 1), clipRect,
                  [&](Gdiplus::GpGraphics* graphics, double dx, double dy) {
                    setShapeMode(graphics);
                    if (Gdiplus::GpBrush* brush = newBrush(color)) {
                      gdip::GdipFillRectangle(graphics, brush, f(visible.left + dx),
                                              f(visible.top + dy), f(visible.getWidth()),
                                              f(visible.getHeight()));
                      gdip::GdipDeleteBrush(brush);
                    }
                  });
    }
  }
  // Whatever is not a plain fill gets an outline, laid after the fill so that it stays on top.
  if (style != kDrawFilled) {
    const CColor color = frameColor;
    CacheKey key = shapeKey('r', rect, color);
    drawThrough(key, widened(rect, 2), clipRect,
                [&](Gdiplus::GpGraphics* graphics, double dx, double dy) {
                  setShapeMode(graphics);
                  if (Gdiplus::GpPen* pen = newPen(color)) {
                    gdip::GdipSetPenStartCap(pen, Gdiplus::LineCapFlat);
                    gdip::GdipSetPenEndCap(pen, Gdiplus::LineCapFlat);
                    // One less than the size, because the pen lights the pixels at both
                    // coordinates: a rectangle from 0 to 10 has its lines at 0 and 9, inside the
                    // area its fill covers.
                    gdip::GdipDrawRectangle(graphics, pen, f(rect.left + dx), f(rect.top + dy),
                                            f(rect.getWidth() - 1), f(rect.getHeight() - 1));
                    gdip::GdipDeletePen(pen);
                  }
                });
  }
}

// The angles only fill the key here; `ellipse` selects GDI+ calls that take none.
void GdiplusDrawContext::drawEllipse(const CRect& rect, int32_t style) {
  drawOval(rect, 0, 360, style, true);
}

void GdiplusDrawContext::drawArc(const CRect& rect, float startAngle, float endAngle,
                                 int32_t style) {
  const double sweep = arcSweep(startAngle, endAngle);
  // A negative sweep means there is nothing to draw.
  if (sweep >= 0) drawOval(rect, startAngle, static_cast<float>(sweep), style, false);
}

// Fill and outline are made in one pass and kept as one sprite, unlike drawRect(), which has a key
// for each. The key therefore holds the style and both colours, even when the style uses just one
// of them.
void GdiplusDrawContext::drawOval(const CRect& rect, float startAngle, float sweep, int32_t style,
                                  bool ellipse) {
  const CColor fill = fillColor, frame = frameColor;
  CacheKey key(ellipse ? 'E' : 'A');
  key.add(rect).add(startAngle).add(sweep).add(style).add(fill).add(frame).add(isAntialiased());
  drawThrough(key, widened(rect, 2), clipRect,
              [&](Gdiplus::GpGraphics* graphics, double dx, double dy) {
                setShapeMode(graphics);
                const float x = f(rect.left + dx), y = f(rect.top + dy);
                if (style == kDrawFilled || style == kDrawFilledAndStroked) {
                  if (Gdiplus::GpBrush* brush = newBrush(fill)) {
                    const float w = f(rect.getWidth()), h = f(rect.getHeight());
                    if (ellipse)
                      gdip::GdipFillEllipse(graphics, brush, x, y, w, h);
                    else
                      gdip::GdipFillPie(graphics, brush, x, y, w, h, startAngle, sweep);
                    gdip::GdipDeleteBrush(brush);
                  }
                }
                if (style != kDrawFilled) {
                  if (Gdiplus::GpPen* pen = newPen(frame)) {
                    // One less for the outline, as in drawRect(), to keep the far edge inside
                    // `rect`.
                    const float w = f(rect.getWidth() - 1), h = f(rect.getHeight() - 1);
                    // An arc that is filled too is outlined as a pie, with the two straight sides
                    // to the centre; an arc that is only stroked gets the curve alone.
                    if (ellipse)
                      gdip::GdipDrawEllipse(graphics, pen, x, y, w, h);
                    else if (style == kDrawFilledAndStroked)
                      gdip::GdipDrawPie(graphics, pen, x, y, w, h, startAngle, sweep);
                    else
                      gdip::GdipDrawArc(graphics, pen, x, y, w, h, startAngle, sweep);
                    gdip::GdipDeletePen(pen);
                  }
                }
              });
}

// Both drawStringUTF8() forms end here. `layout` is where GDI+ sets the line, `reach` bounds the
// pixels it may light, and `clip` cuts the result. Empty text, or a font that GDI+ could not make,
// draws nothing.
void GdiplusDrawContext::showText(const std::wstring& text, const CRect& layout,
                                  const CRect& reach, const CRect& clip, int32_t hAlign,
                                  bool antialias) {
  const GdiplusFont& realised = currentFont();
  if (text.empty() || !realised.get()) return;
  const CFontDesc& desc = *getFont();
  const CColor color = fontColor;
  CacheKey key('T');
  // The font enters the key by its description and not by its address, so the key names the same
  // drawing whichever font object serves it.
  key.add(text).add(std::string(desc.getName())).add(desc.getSize()).add(desc.getStyle());
  key.add(color).add(layout).add(hAlign).add(antialias);
  drawThrough(key, reach, clip, [&](Gdiplus::GpGraphics* graphics, double dx, double dy) {
    // Brush and format can each fail alone. Text is drawn only with both, and whichever was made
    // is deleted.
    Gdiplus::GpBrush* brush = newBrush(color);
    Gdiplus::GpStringFormat* format = newTextFormat();
    if (format)
      gdip::GdipSetStringFormatAlign(format, hAlign == kCenterText  ? Gdiplus::StringAlignmentCenter
                                             : hAlign == kRightText ? Gdiplus::StringAlignmentFar
                                                                    : Gdiplus::StringAlignmentNear);
    gdip::GdipSetTextRenderingHint(graphics,
                                   antialias ? Gdiplus::TextRenderingHintAntiAlias
                                             : Gdiplus::TextRenderingHintSingleBitPerPixelGridFit);
    const Gdiplus::RectF box(f(layout.left + dx), f(layout.top + dy), f(layout.getWidth()),
                             f(layout.getHeight()));
    if (brush && format)
      gdip::GdipDrawString(graphics, text.c_str(), static_cast<INT>(text.size()), realised.get(),
                           &box, format, brush);
    if (format) gdip::GdipDeleteStringFormat(format);
    if (brush) gdip::GdipDeleteBrush(brush);
  });
}

// Draws with the baseline at point.y. With a baseline of 50, an ascent of 11 and a line height of
// 14, the layout box runs from 39 to 54. Its great width leaves the text room, so the measured
// width is needed only for `reach`.
void GdiplusDrawContext::drawStringUTF8(const char* utf8, const CPoint& point, bool antialias) {
  const GdiplusFont& realised = currentFont();
  const std::wstring text = wideFromUtf8(utf8);
  // The layout box starts at the top of the line; the baseline lies an ascent lower.
  const CRect layout(point.x, point.y - realised.ascent(), point.x + 100000.0,
                     point.y - realised.ascent() + realised.lineHeight() + 1);
  // Room around the advance width for what the glyphs overhang.
  const CCoord margin = realised.lineHeight() + 1;
  // A negative width, which measureText() gives on failure, counts as 0; the margins still leave a
  // box to draw in.
  const CCoord width = std::max<CCoord>(0, cache.textWidth(*getFont(), text));
  const CRect reach(layout.left - margin, layout.top - margin, layout.left + width + margin,
                    layout.bottom + margin);
  showText(text, layout, reach, clipRect, kLeftText, antialias);
}

// Centres the line vertically in `rect` and cuts off what runs over its sides, since `rect` serves
// as the reach and also narrows the clip.
void GdiplusDrawContext::drawStringUTF8(const char* utf8, const CRect& rect, int32_t hAlign,
                                        bool antialias) {
  if (rect.isEmpty()) return;
  const GdiplusFont& realised = currentFont();
  // Rounds the baseline, not the top, to a whole pixel. In a rectangle from 0 to 20 with a line
  // height of 14.5 and an ascent of 11.3, the baseline of 14.05 becomes 14 and the top 2.7.
  const CCoord top = std::round(rect.top + (rect.getHeight() - realised.lineHeight()) / 2 +
                                realised.ascent()) -
                     realised.ascent();
  const CRect layout(rect.left, top, rect.right, top + realised.lineHeight() + 1);
  CRect clip = clipRect;
  clip.bound(rect);
  showText(wideFromUtf8(utf8), layout, rect, clip, hAlign, antialias);
}

void GdiplusDrawContext::drawPoint(const CPoint& point, const CColor& color) {
  // Floor and not a cast, so that negative coordinates go down as well: 3.7 falls on pixel 3 and
  // -0.5 on pixel -1.
  const CRect pixel(std::floor(point.x), std::floor(point.y), std::floor(point.x) + 1,
                    std::floor(point.y) + 1);
  const CRect visible = visiblePart(pixel);
  if (visible.isEmpty()) return;
  // The antialiasing mode is not asked, as a point is one full pixel in either mode.
  if (wholeRect(clipRect)) {
    fillWholePixels(visible, color);
    return;
  }
  CacheKey key('P');
  key.add(visible).add(color);
  drawThrough(key, widened(visible, 1), clipRect,
              [&](Gdiplus::GpGraphics* graphics, double dx, double dy) {
                if (Gdiplus::GpBrush* brush = newBrush(color)) {
                  gdip::GdipSetSmoothingMode(graphics, Gdiplus::SmoothingModeNone);
                  gdip::GdipFillRectangle(graphics, brush, f(visible.left + dx),
                                          f(visible.top + dy), 1, 1);
                  gdip::GdipDeleteBrush(brush);
                }
              });
}

void GdiplusDrawContext::drawBitmap(CBitmap& bitmap, const CRect& rect, const CPoint& offset,
                                    BitmapBlend blend, uint8_t alpha) {
  // The cast relies on this back end's loaders, which make no other kind of platform bitmap.
  GdiplusBitmap* pixels = static_cast<GdiplusBitmap*>(bitmap.getPlatformBitmap());
  if (!pixels || rect.isEmpty()) return;
  // Natural size: only the part of the image that exists is drawn.
  const float sx = f(offset.x), sy = f(offset.y);
  // An image 40 wide, drawn from offset 30 into a rectangle 20 wide, has 10 pixels left to draw.
  const float w = std::min(f(rect.getWidth()), f(pixels->getWidth()) - sx);
  const float h = std::min(f(rect.getHeight()), f(pixels->getHeight()) - sy);
  // Written as a negation so that a value that is not a number is turned away too.
  if (!(w > 0 && h > 0 && sx >= 0 && sy >= 0)) return;
  const bool noAlpha = bitmap.getNoAlpha() && blend == BitmapBlend::kNormal;
  const CColor key = bitmap.getTransparentColor();
  CacheKey cacheKey('B');
  // The size drawn stands in for the rectangle's right and bottom, so rectangles that differ only
  // beyond the image's end share a key.
  cacheKey.add(pixels->getSerial()).add(rect.left).add(rect.top).add(sx).add(sy).add(w).add(h);
  cacheKey.add(blend).add(alpha).add(noAlpha).add(key);
  const CRect reach(rect.left - 1, rect.top - 1, rect.left + w + 1, rect.top + h + 1);
  drawThrough(cacheKey, reach, clipRect, [&](Gdiplus::GpGraphics* graphics, double dx, double dy) {
    Gdiplus::GpImageAttributes* attributes = nullptr;
    // A normal blend that keeps the image's own alpha needs no attributes, and `alpha` plays no
    // part in it.
    if (blend != BitmapBlend::kNormal || noAlpha) {
      gdip::GdipCreateImageAttributes(&attributes);
      if (attributes && blend == BitmapBlend::kTransparent) {
        // The range spans alpha 0 to 255 at one exact red, green and blue, so a pixel of that
        // colour is left out whatever its alpha.
        const Gdiplus::ARGB low = toArgb(CColor::make(key.red(), key.green(), key.blue(), 0));
        const Gdiplus::ARGB high = toArgb(CColor::make(key.red(), key.green(), key.blue(), 255));
        gdip::GdipSetImageAttributesColorKeys(attributes, Gdiplus::ColorAdjustTypeDefault, TRUE,
                                              low, high);
      } else if (attributes) {
        Gdiplus::ColorMatrix matrix = {};
        for (int i = 0; i < 5; ++i) matrix.m[i][i] = 1;
        if (noAlpha) {
          // The image's alpha is multiplied by 0 and a constant 1 is added, which makes each pixel
          // opaque.
          matrix.m[3][3] = 0;
          matrix.m[4][3] = 1;
        } else {
          // Scales the alpha each pixel already has: 128 leaves about half of it.
          matrix.m[3][3] = alpha / 255.0f;
        }
        gdip::GdipSetImageAttributesColorMatrix(attributes, Gdiplus::ColorAdjustTypeDefault, TRUE,
                                                &matrix, nullptr, Gdiplus::ColorMatrixFlagsDefault);
      }
    }
    gdip::GdipSetPixelOffsetMode(graphics, Gdiplus::PixelOffsetModeHalf);
    // Source and target have the same size, so the image is moved but never scaled.
    gdip::GdipDrawImageRectRect(graphics, pixels->get(), f(rect.left + dx), f(rect.top + dy), w, h,
                                sx, sy, w, h, Gdiplus::UnitPixel, attributes, nullptr, nullptr);
    if (attributes) gdip::GdipDisposeImageAttributes(attributes);
  });
}

}  // namespace VSTGUI
