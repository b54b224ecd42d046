/*
 * Reads a folder's entries with readdir, unfiltered, and tells folders from other paths with stat.
 */
#include <dirent.h>
#include <sys/stat.h>

#include "platform/os/os_files.h"

bool osListFolder(const std::string& folder, std::vector<std::string>& names) {
  DIR* dir = opendir(folder.c_str());
  if (!dir) return false;
  while (const dirent* entry = readdir(dir)) names.emplace_back(entry->d_name);
  closedir(dir);
  return true;
}

OsPathKind osPathKind(const std::string& path) {
  struct stat status;
  // stat follows links, so a dangling link counts as missing.
  if (stat(path.c_str(), &status) != 0) return kOsPathMissing;
  return S_ISDIR(status.st_mode) ? kOsPathFolder : kOsPathFile;
}
