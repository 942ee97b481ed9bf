// How much text the editor pane holds, and the words for what would take it past that.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// The most text the editor pane holds, in the pane's own UTF-8 bytes: its positions are
// 32-bit, and a text past 2 GiB would wrap them. A file larger than this is refused before it
// is read (its text in the pane can only be larger), and no edit takes the pane past it.
inline constexpr std::size_t kMaxPaneBytes = std::size_t{1900} << 20;

// Whether a pane that holds `paneBytes` of at most `maxBytes` can take `added` bytes more.
constexpr bool paneHasRoomFor(std::size_t paneBytes, std::size_t added,
                              std::size_t maxBytes = kMaxPaneBytes) {
  return paneBytes <= maxBytes && added <= maxBytes - paneBytes;
}

// "Cannot open file NAME: it is larger than 1900 MB, the most the editor can hold.", NAME
// the file name part of `path`.
std::string tooLargeToOpenText(std::string_view path);

// The message for an edit (a paste, a drop, a Replace All, a key) refused because the text
// would grow past kMaxPaneBytes.
std::string tooLargeToEditText();
