// The parts of a path as the editor shows them. "/" is the only separator.
#pragma once

#include <string>
#include <string_view>

// The text after the last "/" (the whole path when it has none).
std::string fileNamePart(std::string_view path);

// The text up to the last "/", without that "/" unless the character before it is "/" too;
// a file in the root folder gives "/". Empty when the path has no "/".
std::string folderPart(std::string_view path);

// `name` inside `folder` ("folder/name"; just the name when the folder is empty).
std::string joinPath(std::string_view folder, std::string_view name);
