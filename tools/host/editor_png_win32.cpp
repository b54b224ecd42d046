// PNG files through the GDI+ PNG encoder.
#include <windows.h>
#include <objidl.h>
#include <gdiplus.h>

#include <string>

#include "tools/host/editor_window.h"

namespace gdip = Gdiplus::DllExports;

namespace {
// The PNG encoder's class id, {557CF406-1A04-11D3-9A73-0000F81EF32E}.
const CLSID kPngEncoder = {0x557cf406, 0x1a04, 0x11d3,
                           {0x9a, 0x73, 0x00, 0x00, 0xf8, 0x1e, 0xf3, 0x2e}};

// The length -1 makes n count the terminating zero, so "a.png" gives n = 6 and the last resize
// leaves 5 characters. A failed conversion gives n = 0, and the one-character string shrinks to
// empty.
std::wstring wideFromAnsi(const std::string& text) {
  const int n = MultiByteToWideChar(CP_ACP, 0, text.c_str(), -1, nullptr, 0);
  std::wstring wide(n > 0 ? n : 1, L'\0');
  if (n > 0) MultiByteToWideChar(CP_ACP, 0, text.c_str(), -1, &wide[0], n);
  wide.resize(wide.size() - 1);
  return wide;
}
}  // namespace

bool savePng(const std::string& path, const Picture& picture, std::string& error) {
  Gdiplus::GdiplusStartupInput input;
  ULONG_PTR token = 0;
  if (Gdiplus::GdiplusStartup(&token, &input, nullptr) != Gdiplus::Ok) {
    error = "cannot start GDI+";
    return false;
  }
  // GDI+ reads the words as 0xAARRGGBB; 32bppRGB ignores the top byte.
  Gdiplus::GpBitmap* bitmap = nullptr;
  // The bitmap refers to the caller's pixels instead of copying them, so picture.pixels must stay
  // alive and unmoved until the image is disposed. Rows are packed, hence a stride of width * 4
  // bytes.
  Gdiplus::Status status = gdip::GdipCreateBitmapFromScan0(
      picture.width, picture.height, picture.width * 4, PixelFormat32bppRGB,
      reinterpret_cast<BYTE*>(const_cast<uint32_t*>(picture.pixels.data())), &bitmap);
  if (status == Gdiplus::Ok) {
    status = gdip::GdipSaveImageToFile(bitmap, wideFromAnsi(path).c_str(), &kPngEncoder, nullptr);
    gdip::GdipDisposeImage(bitmap);
  }
  // Comes after GdipDisposeImage, since GDI+ objects must be gone before shutdown.
  Gdiplus::GdiplusShutdown(token);
  if (status != Gdiplus::Ok) {
    error = "cannot write " + path + " (GDI+ status " + std::to_string(status) + ")";
    return false;
  }
  return true;
}
