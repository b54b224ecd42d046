/*
 * Loads images from module resources, files or raw ARGB arrays and gives each back as a
 * GdiplusBitmap. The three entry points check their input and gdiplusReady() before they touch
 * GDI+, obtain a first GDI+ image, and pass it through ownCopy(), so that the result no longer
 * leans on the source. Resource data takes an extra step through a memory stream. A step that
 * fails ends in null.
 */
#include "platform/gui/win32/gdiplus_bitmap.h"

#include <cstdlib>
#include <cstring>

#include "platform/gui/resource_description.h"

namespace VSTGUI {

namespace {

// The kit's own 32-bit ARGB copy of a decoded image (which may still depend on
// the stream or file it came from); `decoded` is disposed of either way.
GdiplusBitmap* ownCopy(Gdiplus::GpBitmap* decoded) {
  if (!decoded) return nullptr;
  UINT width = 0, height = 0;
  gdip::GdipGetImageWidth(decoded, &width);
  gdip::GdipGetImageHeight(decoded, &height);
  Gdiplus::GpBitmap* copy = nullptr;
  // An image with no width or height is not cloned, but it still goes on to be disposed of below.
  if (width == 0 || height == 0 ||
      gdip::GdipCloneBitmapAreaI(0, 0, static_cast<INT>(width), static_cast<INT>(height),
                                 PixelFormat32bppARGB, decoded, &copy) != Gdiplus::Ok)
    copy = nullptr;
  gdip::GdipDisposeImage(decoded);
  return copy ? new GdiplusBitmap(copy, static_cast<int32_t>(width), static_cast<int32_t>(height))
              : nullptr;
}

GdiplusBitmap* fromMemory(const void* data, DWORD size) {
  HGLOBAL global = GlobalAlloc(GMEM_MOVEABLE, size);
  if (!global) return nullptr;
  void* target = GlobalLock(global);
  if (!target) {
    GlobalFree(global);
    return nullptr;
  }
  std::memcpy(target, data, size);
  GlobalUnlock(global);
  IStream* stream = nullptr;
  // TRUE passes ownership of the memory to the stream, so it is freed by hand only when no stream
  // was made.
  if (CreateStreamOnHGlobal(global, TRUE, &stream) != S_OK) {  // the stream frees `global`
    GlobalFree(global);
    return nullptr;
  }
  Gdiplus::GpBitmap* decoded = nullptr;
  if (gdip::GdipCreateBitmapFromStream(stream, &decoded) != Gdiplus::Ok) decoded = nullptr;
  GdiplusBitmap* result = ownCopy(decoded);
  // Released only now, since GDI+ needs the stream for as long as the decoded image lives, and
  // ownCopy() has just disposed of that.
  stream->Release();
  return result;
}

}  // namespace

PlatformBitmap* platformBitmapFromResource(const CResourceDescription& description) {
  if (!gdiplusReady()) return nullptr;
  if (description.type == CResourceDescription::kStringType && !description.name) return nullptr;
  const HINSTANCE instance = kitInstance();
  // Declared out here because `id` may point into it until the last resource call.
  std::wstring name;
  LPCWSTR id;
  if (description.type == CResourceDescription::kIntegerType) {
    // A resource number has 16 bits: 65536 would be cut to 0.
    if (description.id < 0 || description.id > 0xffff) return nullptr;
    id = MAKEINTRESOURCEW(description.id);
  } else if (description.name[0] == '#') {
    // "#12" stands for number 12, as in the system's own resource names, but
    // only digits may follow: the system would read "#" and "#x" as 0.
    const char* digits = description.name + 1;
    // "65535" passes and "65536" does not. Five digits at most also keep std::atol in range, so
    // "000012" is refused for its length.
    if (*digits == 0 || std::strspn(digits, "0123456789") != std::strlen(digits) ||
        std::strlen(digits) > 5 || std::atol(digits) > 0xffff)
      return nullptr;
    id = MAKEINTRESOURCEW(std::atol(digits));
  } else {
    name = wideFromAnsi(description.name);
    if (name.empty()) return nullptr;
    id = name.c_str();
  }
  if (HRSRC resource = FindResourceW(instance, id, L"DATA")) {
    const DWORD size = SizeofResource(instance, resource);
    HGLOBAL loaded = LoadResource(instance, resource);
    const void* data = loaded ? LockResource(loaded) : nullptr;
    if (data && size > 0) return fromMemory(data, size);
    return nullptr;
  }
  // A plain bitmap resource of the same number or name.
  Gdiplus::GpBitmap* decoded = nullptr;
  if (gdip::GdipCreateBitmapFromResource(instance, id, &decoded) != Gdiplus::Ok) return nullptr;
  return ownCopy(decoded);
}

PlatformBitmap* platformBitmapFromFile(const char* path) {
  if (!path || !gdiplusReady()) return nullptr;
  const std::wstring wide = wideFromAnsi(path);
  if (wide.empty()) return nullptr;
  Gdiplus::GpBitmap* decoded = nullptr;
  if (gdip::GdipCreateBitmapFromFile(wide.c_str(), &decoded) != Gdiplus::Ok) {
    if (decoded) gdip::GdipDisposeImage(decoded);
    return nullptr;
  }
  return ownCopy(decoded);
}

PlatformBitmap* platformBitmapFromPixels(int32_t width, int32_t height, const uint32_t* argb) {
  // The upper limit keeps the row size within an int: 32767 * 4 is 131068 bytes.
  if (width <= 0 || height <= 0 || !argb || width > 0x7fff || height > 0x7fff || !gdiplusReady())
    return nullptr;
  Gdiplus::GpBitmap* view = nullptr;
  // GDI+ does not copy the array here but reads it in place, so `argb` must stay valid until
  // ownCopy() has cloned the view.
  if (gdip::GdipCreateBitmapFromScan0(width, height, width * 4, PixelFormat32bppARGB,
                                      reinterpret_cast<BYTE*>(const_cast<uint32_t*>(argb)),
                                      &view) != Gdiplus::Ok)
    return nullptr;
  return ownCopy(view);
}

}  // namespace VSTGUI
