// What a name in the file system stands for, looked at without following a symbolic link in
// its last part. Stands for GetFileAttributesW with FILE_ATTRIBUTE_REPARSE_POINT.
#pragma once

#include <string>

// True when `path` is itself a symbolic link, whether or not it leads anywhere. False when it
// is anything else, does not exist or cannot be looked at.
bool isSymbolicLink(const std::string &path);
