// Windows-1252, the 8-bit code page in which programs, settings and documents are kept.
// Program text is held as bytes; the editor pane shows UTF-8. The five bytes that
// Windows-1252 leaves undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D) map to the C1 control
// characters of the same value, so a round trip never loses a byte.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace cp1252 {

// The Unicode code point of a Windows-1252 byte.
char32_t toUnicode(unsigned char byte);

// The Windows-1252 byte of a code point, or -1 when the code page cannot hold it.
int fromUnicode(char32_t codePoint);

// Lower-case and upper-case maps of the code page (what CharLowerBuffA and
// CharUpperBuffA do in a Windows-1252 system locale). Bytes without a case map to themselves.
unsigned char toLower(unsigned char byte);
unsigned char toUpper(unsigned char byte);
// Lower-cases a byte string through toLower.
std::string lowered(std::string_view bytes);

// Letters and digits of the code page (IsCharAlphaNumericA): ASCII letters and digits, the
// accented letters, ª, µ, º, and the letters in 0x80-0x9F (ƒ, Š, Œ, Ž, š, œ, ž, Ÿ).
bool isAlphaNumeric(unsigned char byte);
// Letters alone (the table above without the digits 0-9).
bool isAlpha(unsigned char byte);

// Windows-1252 bytes to UTF-8; every byte has a character, so this never fails.
std::string toUtf8(std::string_view bytes);

// Windows-1252 bytes to UTF-16 into `*out` (its text replaced); every byte of the code page
// is one UTF-16 unit.
void toUtf16(std::string_view bytes, std::u16string *out);

// UTF-8 to Windows-1252. A character the code page cannot hold, and every malformed
// UTF-8 sequence, becomes `replacement`.
std::string fromUtf8(std::string_view utf8, char replacement = '?');

// True when every character of the UTF-8 text has a Windows-1252 byte.
bool representable(std::string_view utf8);

} // namespace cp1252
