// Text and path functions of the runtime, the plug-in's own folder, the path
// of a data file beside the plug-in, and the listing of a data folder.
// A delimiter is a backslash or a slash; where one is added it is the
// platform's own (a backslash on Windows).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

bool sameText(const std::string& a, const std::string& b);
bool sameTextNoCase(const std::string& a, const std::string& b);
bool startsWith(const std::string& start, const std::string& text);
bool endsWith(const std::string& ending, const std::string& text);

bool isDelimiter(char c);
bool hasLeadingDelimiter(const std::string& path);
bool hasTrailingDelimiter(const std::string& path);
std::string includeLeadingDelimiter(const std::string& path);
std::string includeTrailingDelimiter(const std::string& path);
std::string excludeLeadingDelimiter(const std::string& path);
int32_t lastDelimiterPos(const std::string& path);
std::string extractFilePath(const std::string& path);
std::string extractFileName(const std::string& path);
std::string extractFileExt(const std::string& path);

// The module's file name as the platform gives it into 260 characters
// (a longer one is cut); empty when the query fails.
std::string modulePath(void* module);
// The plug-in's folder, with its trailing delimiter.
std::string moduleFolder();
// The plug-in's folder followed by the name less one leading delimiter.
std::string dataFilePath(const std::string& name);

// Appends the names of the folder's entries that are not folders and do not
// begin with a dot; an unreadable folder leaves the list as it is.
void listFiles(const std::string& folder, std::vector<std::string>& names);

