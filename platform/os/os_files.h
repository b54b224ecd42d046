// The few file-system services the runtime needs: the file name of a loaded
// module, a folder's entry names, the kind of a path, and the delimiter that
// the runtime puts between a folder and a name.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

// Windows takes a backslash; elsewhere only the slash separates folders.
#ifdef _WIN32
constexpr char kOsPathDelimiter = '\\';
#else
constexpr char kOsPathDelimiter = '/';
#endif

// Writes the file name of the module into the buffer, cut to size - 1
// characters and terminated; answers its length, 0 when the query fails.
size_t osModuleFileName(void* module, char* buffer, size_t size);

// Appends the names of the folder's entries, in the platform's order;
// false (and nothing appended) when the folder cannot be opened.
bool osListFolder(const std::string& folder, std::vector<std::string>& names);

enum OsPathKind { kOsPathMissing = -1, kOsPathFile = 0, kOsPathFolder = 1 };

// What the path names; kOsPathMissing when its status cannot be read.
OsPathKind osPathKind(const std::string& path);
