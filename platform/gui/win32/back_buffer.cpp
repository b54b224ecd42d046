/*
 * The constructor selects a DIB section into a memory DC and publishes its bits as the surface,
 * which copyTo() then blits from. If a step fails the surface is not set up, and ready() tells by
 * its pixels.
 */
#include "platform/gui/win32/back_buffer.h"

namespace VSTGUI {

BackBuffer::BackBuffer(int32_t width, int32_t height) {
  BITMAPINFO info = {};
  info.bmiHeader.biSize = sizeof(info.bmiHeader);
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = -height;  // top row first
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  memory = CreateCompatibleDC(nullptr);
  void* bits = nullptr;
  bitmap = memory ? CreateDIBSection(memory, &info, DIB_RGB_COLORS, &bits, nullptr, 0) : nullptr;
  if (!bitmap || !bits) return;
  previous = SelectObject(memory, bitmap);
  surface.pixels = static_cast<uint32_t*>(bits);
  surface.width = width;
  surface.height = height;
}

BackBuffer::~BackBuffer() {
  // GDI does not delete a bitmap that is selected into a DC, so the earlier one goes back in
  // first.
  if (previous) SelectObject(memory, previous);
  if (bitmap) DeleteObject(bitmap);
  if (memory) DeleteDC(memory);
}

void BackBuffer::copyTo(HDC target, int32_t x, int32_t y, int32_t width, int32_t height) const {
  if (ready()) BitBlt(target, x, y, width, height, memory, x, y, SRCCOPY);
}

}  // namespace VSTGUI
