// Reference counting shared by every kit object: an object starts with one
// reference, owned by whoever made it; forget() releases one and deletes the
// object when none is left.
#pragma once

#include <cstdint>

namespace VSTGUI {

class CBaseObject {
 public:
  CBaseObject() = default;
  virtual ~CBaseObject() = default;

  virtual void remember() { ++references; }
  virtual void forget() {
    if (--references <= 0) delete this;
  }
  int32_t getNbReference() const { return references; }

  CBaseObject(const CBaseObject&) = delete;
  CBaseObject& operator=(const CBaseObject&) = delete;

 private:
  int32_t references = 1;
};

}  // namespace VSTGUI
