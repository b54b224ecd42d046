// The editor's images linked into the library, for systems whose libraries
// have no resource section: image n is the PNG of resource number n.
#pragma once

#include <cstddef>
#include <cstdint>

// The PNG bytes of image `number` and their count, or null (and 0) when there
// is no such image.
const unsigned char* embeddedImageData(int32_t number, size_t* size);
