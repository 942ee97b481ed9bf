// File names between the file system's bytes and the UTF-16 text that the window layer
// holds them in, without loss. Valid UTF-8 decodes as it is; each byte of a sequence that
// is not valid UTF-8 becomes one of U+DC80 to U+DCFF (lone surrogates, which no valid text
// holds), and encoding turns those back into their bytes. So a name such as "caf\xe9.ixo"
// (Latin-1 bytes) survives a round trip.
#pragma once

#include <string>
#include <string_view>

std::u16string utf16FromFileName(std::string_view bytes);

// The bytes of a name decoded by utf16FromFileName. Other lone surrogates, which that
// never gives, are written as "?".
std::string fileNameFromUtf16(std::u16string_view text);
