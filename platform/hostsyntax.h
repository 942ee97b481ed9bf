// How the host writes paths and batch files: what separates a path's parts and what a batch
// file's command interpreter does with "%". The Windows syntax is a value of its own, so that
// the path and batch rules can be tested on either system.
#pragma once

#include <string_view>

struct HostSyntax {
  // The characters after which a path's last part begins: "/" on POSIX; "\", "/" and the
  // drive's ":" on Windows.
  std::string_view separators;
  // The separator this system writes between a folder and a name.
  char separator;
  // Whether the batch's interpreter expands "%" (cmd.exe does, even inside double quotes), so
  // a literal "%" is written "%%".
  bool batchExpandsPercent;

  bool isSeparator(char c) const { return separators.find(c) != std::string_view::npos; }
};

inline constexpr HostSyntax kPosixSyntax{"/", '/', false};
inline constexpr HostSyntax kWindowsSyntax{"\\/:", '\\', true};

// The syntax of the system this program is built for (hostsyntax-posix.cpp or
// hostsyntax-win32.cpp).
const HostSyntax &hostSyntax();
