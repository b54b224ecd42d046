// Faces to use in place of a Windows face that a system lacks: metric-
// compatible or look-alike faces of the common free font packages. Shared by
// the back ends, so a missing face is replaced alike everywhere.
#pragma once

namespace VSTGUI {

// The stand-ins for `name` (compared without regard to case), best first,
// ending with null; for an unknown name, the stand-ins of a plain sans-serif face.
const char* const* fontStandIns(const char* name);

// Face names are compared byte by byte, letters without regard to case.
bool sameIgnoringCase(const char* a, const char* b);

}  // namespace VSTGUI
