/*
 * Lists a folder with the C runtime's find functions and tells folders from other paths by _stat's
 * directory bit.
 */
#include <io.h>
#include <sys/stat.h>

#include "platform/os/os_files.h"

// The C runtime's directory functions: a pattern of the folder plus "*".
bool osListFolder(const std::string& folder, std::vector<std::string>& names) {
  std::string pattern = folder;
  // "a" becomes "a\*"; an empty folder stays "*", the current directory.
  if (!pattern.empty() && pattern.back() != '\\' && pattern.back() != '/') pattern += '\\';
  pattern += '*';
  _finddata_t entry;
  const intptr_t search = _findfirst(pattern.c_str(), &entry);
  if (search == -1) return false;
  // _findfirst has already filled the first entry.
  do {
    names.emplace_back(entry.name);
  } while (_findnext(search, &entry) == 0);
  _findclose(search);
  return true;
}

OsPathKind osPathKind(const std::string& path) {
  struct _stat status;
  if (_stat(path.c_str(), &status) != 0) return kOsPathMissing;
  return (status.st_mode & _S_IFDIR) ? kOsPathFolder : kOsPathFile;
}
