// The parts of a path as the editor shows them. The separators are the host's (see
// platform/hostsyntax.h): "/" on POSIX; "\", "/" and a drive's ":" on Windows.
#pragma once

#include "platform/hostsyntax.h"

#include <string>
#include <string_view>
#include <vector>

// The text after the last separator (the whole path when it has none).
std::string fileNamePart(std::string_view path, const HostSyntax &syntax = hostSyntax());

// The text up to the last separator. That separator is dropped unless it is the first
// character (the root folder "/"), a drive's ":", or follows another separator or a ":"
// ("C:\" stays "C:\"). Empty when the path has no separator.
std::string folderPart(std::string_view path, const HostSyntax &syntax = hostSyntax());

// `name` inside `folder` ("folder/name"; just the name when the folder is empty).
std::string joinPath(std::string_view folder, std::string_view name,
                     const HostSyntax &syntax = hostSyntax());

// The folders from the outermost to `folder` itself that making `folder` may have to make:
// the text before each separator, then the whole. What no one can make is left out: the root,
// a drive ("C:", "C:\") and the "\\server\share" of a network path.
std::vector<std::string> foldersOnTheWay(std::string_view folder,
                                         const HostSyntax &syntax = hostSyntax());
