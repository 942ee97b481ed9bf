// Whole files as bytes, for tests that set up files and look at what was written.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace testsupport {

// The bytes of the file at `path`; empty when it cannot be read.
std::string slurp(const std::filesystem::path &path);

// Makes `bytes` the whole content of the file at `path`, creating the file where it is missing.
void put(const std::filesystem::path &path, std::string_view bytes);

} // namespace testsupport
