// A bitmap: decoded pixels with a transparent colour and a no-alpha flag,
// drawn at its natural size into a draw context.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/gui/backend.h"
#include "platform/gui/base_object.h"
#include "platform/gui/color.h"
#include "platform/gui/geometry.h"
#include "platform/gui/resource_description.h"

namespace VSTGUI {

class CDrawContext;

// How a bitmap's pixels are combined with what lies under them.
enum class BitmapBlend : int32_t {
  kNormal,       // the image's own alpha (none when the no-alpha flag is set)
  kAlphaBlend,   // the image's own alpha scaled by a global alpha
  kTransparent,  // as kNormal, with pixels of the transparent colour left out
};

class CBitmap : public CBaseObject {
 public:
  // Looks the image up among the library's resources; 0 x 0 when not found.
  explicit CBitmap(const CResourceDescription& description);
  // From pixels already decoded: width * height words 0xAARRGGBB.
  CBitmap(int32_t width, int32_t height, const uint32_t* argb);
  // Decodes an image file; null when it cannot be opened or decoded. The path
  // is narrow text in the system's code page.
  static CBitmap* createFromFile(const char* path);
  ~CBitmap() override;

  CCoord getWidth() const;
  CCoord getHeight() const;
  bool isLoaded() const { return pixels != nullptr; }

  CColor getTransparentColor() const { return transparentColor; }
  void setTransparentColor(const CColor& color) { transparentColor = color; }
  bool getNoAlpha() const { return noAlpha; }
  void setNoAlpha(bool state) { noAlpha = state; }

  // The part of the image that starts at `offset`, as large as `rect`, into `rect`.
  void draw(CDrawContext* context, const CRect& rect, const CPoint& offset = CPoint());
  void drawAlphaBlend(CDrawContext* context, const CRect& rect, const CPoint& offset,
                      uint8_t alpha);
  void drawTransparent(CDrawContext* context, const CRect& rect, const CPoint& offset = CPoint());

  PlatformBitmap* getPlatformBitmap() const { return pixels.get(); }

 private:
  explicit CBitmap(PlatformBitmap* pixels);

  std::unique_ptr<PlatformBitmap> pixels;
  CColor transparentColor = CColor::make(255, 0, 255, 255);  // the usual colour key
  bool noAlpha = false;
};

}  // namespace VSTGUI
