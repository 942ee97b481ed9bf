// UTF-8, one character at a time: the file system's names (platform/filename.h) and the
// code page's conversions (core/codepage.h) read and write it through these two.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// The length of the well-formed UTF-8 sequence at text[at] (1 to 4), with its code point in
// *codePoint; 0 when the bytes there are not one: a stray or cut sequence, an overlong form,
// an encoded surrogate, or a code point beyond U+10FFFF.
std::size_t utf8Sequence(std::string_view text, std::size_t at, char32_t *codePoint);

// Appends the UTF-8 form of a code point (at most U+10FFFF).
void appendUtf8(std::string *out, char32_t codePoint);
