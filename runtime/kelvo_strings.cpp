/*
 * Stores one script text, null as empty, and refreshes the count.
 */
#include "runtime/kelvo_strings.h"

stringHandle CKelvoStrings::setString(stringHandle handle, const char* text) {
  stringTable[handle] = text ? text : "";
  stringCount = static_cast<double>(stringTable.size());
  return handle;
}
