// Bitmap handles: a heap cell holding at most one kit bitmap, with one
// reference to it. A load first empties the cell, so a failed load leaves it
// empty; the caller decides whether to try elsewhere.
#include "binding/quill_draw.h"

using VSTGUI::CBitmap;
using VSTGUI::CColor;
using VSTGUI::CPoint;
using VSTGUI::CRect;

struct QuillBitmapCell {
  CBitmap* bitmap = nullptr;
};

namespace {

void release(QuillBitmapCell& cell) {
  if (cell.bitmap) cell.bitmap->forget();
  cell.bitmap = nullptr;
}

// Keeps a bitmap made from a resource when the kit found and decoded it: a
// resource that is missing comes back as a bitmap of 0 x 0.
int32_t keepResource(QuillBitmapCell& cell, CBitmap* bitmap) {
  if (!(bitmap->getWidth() > 0) || !(bitmap->getHeight() > 0)) {
    bitmap->forget();
    return 0;
  }
  cell.bitmap = bitmap;
  return 1;
}

// Runs `call` on the handle's bitmap and answers 1; 0 when the handle is null or empty.
template <typename Call>
int32_t withBitmap(QuillBitmap handle, Call call) {
  if (!handle || !handle->bitmap) return 0;
  call(*handle->bitmap);
  return 1;
}

// The three draw functions: also nothing without a plug-in or a draw context.
template <typename Draw>
int32_t drawBitmap(QuillBitmap handle, CQuill* plugin, Draw draw) {
  VSTGUI::CDrawContext* context = quillDrawContext(plugin);
  if (!context) return 0;
  return withBitmap(handle, [&](CBitmap& bitmap) { draw(bitmap, context); });
}

}  // namespace

QuillBitmap quillBitmapNew() { return new QuillBitmapCell; }

int32_t quillBitmapFree(QuillBitmap handle) {
  if (!handle) return 0;
  release(*handle);
  delete handle;
  return 1;
}

int32_t quillBitmapLoadFile(QuillBitmap handle, const char* path) {
  if (!handle) return 0;
  release(*handle);
  if (!path) return 0;
  // The kit reads the path in the system's narrow code page, so that it names
  // the same file as the text the caller holds.
  handle->bitmap = CBitmap::createFromFile(path);
  return handle->bitmap ? 1 : 0;
}

int32_t quillBitmapLoadResourceName(QuillBitmap handle, const char* name) {
  if (!handle) return 0;
  release(*handle);
  if (!name) return 0;
  return keepResource(*handle, new CBitmap(VSTGUI::CResourceDescription(name)));
}

int32_t quillBitmapLoadResourceId(QuillBitmap handle, int32_t id) {
  if (!handle) return 0;
  release(*handle);
  return keepResource(*handle, new CBitmap(VSTGUI::CResourceDescription(id)));
}

double quillBitmapGetWidth(QuillBitmap handle) {
  return handle && handle->bitmap ? handle->bitmap->getWidth() : 0.0;
}

double quillBitmapGetHeight(QuillBitmap handle) {
  return handle && handle->bitmap ? handle->bitmap->getHeight() : 0.0;
}

int32_t quillBitmapGetTransparentColor(QuillBitmap handle, int32_t* red, int32_t* green,
                                       int32_t* blue, int32_t* alpha) {
  return withBitmap(handle, [&](CBitmap& bitmap) {
    const CColor color = bitmap.getTransparentColor();
    if (red) *red = color.red();
    if (green) *green = color.green();
    if (blue) *blue = color.blue();
    if (alpha) *alpha = color.alpha();
  });
}

int32_t quillBitmapSetTransparentColor(QuillBitmap handle, int32_t red, int32_t green, int32_t blue,
                                       int32_t alpha) {
  return withBitmap(handle, [&](CBitmap& bitmap) {
    bitmap.setTransparentColor(CColor::make(red, green, blue, alpha));
  });
}

int32_t quillBitmapGetNoAlpha(QuillBitmap handle) {
  return handle && handle->bitmap && handle->bitmap->getNoAlpha() ? 1 : 0;
}

int32_t quillBitmapSetNoAlpha(QuillBitmap handle, bool flag) {
  return withBitmap(handle, [&](CBitmap& bitmap) { bitmap.setNoAlpha(flag); });
}

int32_t quillBitmapDraw(QuillBitmap handle, CQuill* plugin, double left, double top, double right,
                        double bottom, double offsetX, double offsetY) {
  return drawBitmap(handle, plugin, [&](CBitmap& bitmap, VSTGUI::CDrawContext* context) {
    bitmap.draw(context, CRect(left, top, right, bottom), CPoint(offsetX, offsetY));
  });
}

int32_t quillBitmapDrawAlphaBlend(QuillBitmap handle, CQuill* plugin, double left, double top,
                                  double right, double bottom, double offsetX, double offsetY,
                                  int32_t alpha) {
  return drawBitmap(handle, plugin, [&](CBitmap& bitmap, VSTGUI::CDrawContext* context) {
    bitmap.drawAlphaBlend(context, CRect(left, top, right, bottom), CPoint(offsetX, offsetY),
                          static_cast<uint8_t>(alpha & 0xff));
  });
}

int32_t quillBitmapDrawTransparent(QuillBitmap handle, CQuill* plugin, double left, double top,
                                   double right, double bottom, double offsetX, double offsetY) {
  return drawBitmap(handle, plugin, [&](CBitmap& bitmap, VSTGUI::CDrawContext* context) {
    bitmap.drawTransparent(context, CRect(left, top, right, bottom), CPoint(offsetX, offsetY));
  });
}
