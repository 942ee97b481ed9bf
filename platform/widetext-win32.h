// UTF-8 paths and texts to the UTF-16 of the W calls and back (Windows build only).
#pragma once

#include <windows.h>

#include <string>
#include <string_view>

// Turns UTF-8 into UTF-16, and utf8Text goes the opposite way; both convert twice, first with no
// output buffer to learn the length, then into a string of that size. Empty input returns early
// because the system call rejects a zero length.
inline std::wstring wideText(std::string_view utf8) {
  if (utf8.empty()) return {};
  const int n = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
  std::wstring wide(static_cast<size_t>(n), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), wide.data(), n);
  return wide;
}

// The explicit input size means the count includes no terminating NUL.
inline std::string utf8Text(std::wstring_view wide) {
  if (wide.empty()) return {};
  const int n = WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), nullptr, 0,
                                    nullptr, nullptr);
  std::string text(static_cast<size_t>(n), '\0');
  WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), text.data(), n, nullptr,
                      nullptr);
  return text;
}
