// The script's texts by handle and the editor's image file names by number.
#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "runtime/kelvo_sliders.h"

typedef int32_t stringHandle;
typedef int32_t imageNumber;

class CKelvoStrings : public CKelvoDescription {
 public:
  std::map<stringHandle, std::string> stringTable;
  std::map<imageNumber, std::string> fileNameTable;
  double stringCount = 0.0;

  // Stores the text under the handle and recounts the table; answers the handle.
  stringHandle setString(stringHandle handle, const char* text);

 protected:
  ~CKelvoStrings() = default;
};
