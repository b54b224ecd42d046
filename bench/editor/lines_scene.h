// The drawing store's worst case on Windows: ten long diagonal lines that
// change in every paint, drawn through the frame's store and drawn by GDI+
// straight onto the back buffer, on a back buffer of the editor's size.
#pragma once

#include <cstdint>

// Prints a row for each way ("lines" through the store, "direct" without it):
// CPU per paint (`alsoStat`'s process added, as for the editor's scenes) and
// the process's peak working set after it. False where the scene cannot run.
bool measureLines(int32_t width, int32_t height, int32_t paints, const char* alsoStat);
