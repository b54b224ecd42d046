// Font slots, the image table, the pen, the redraw rate and the mouse state.
#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "binding/quill.h"
#include "runtime/kelvo_files.h"

struct TKelvoFont {
  std::string faceName;
  double size = 0.0;
  int32_t flags = 0;
};

struct TKelvoImage {
  QuillBitmap bitmap = nullptr;
  double width = 0.0;
  double height = 0.0;
};

class CKelvoFonts : public CKelvoFiles {
 public:
  std::map<int32_t, TKelvoFont> fonts;
  double textHeight = 0.0;

 protected:
  ~CKelvoFonts() = default;
};

class CKelvoGraphics : public CKelvoFonts {
 public:
  std::map<imageNumber, TKelvoImage> images;
  double penX = 0.0;
  double penY = 0.0;
  double frameRate = 0.0;

  // Frees every non-null bitmap handle, then drops the entries.
  void eraseImages();

 protected:
  ~CKelvoGraphics() = default;
};

class CKelvoMouse : public CKelvoGraphics {
 public:
  double mouseButtons = 0.0;
  double mouseX = 0.0;
  double mouseY = 0.0;

 protected:
  ~CKelvoMouse() = default;
};
