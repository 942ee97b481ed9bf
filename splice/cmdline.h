// Splitting of a raw Windows command line into the tool's parameters.
#pragma once

#include <string>
#include <string_view>
#include <vector>

// Tells whether a byte opens a two-byte character of the system's code page.
using LeadBytePredicate = bool (*)(unsigned char);

// The parameters of `commandLine`, without its first item (the tool's own name).
// Parameters are separated by runs of characters 1 to 32; a double quote opens a stretch,
// closed by the next double quote or the end of the line, inside which separators are
// ordinary; the quotes themselves are dropped. Two double quotes at the start of a
// parameter are skipped, so they never make an empty parameter. A NUL ends the line.
// Where `isLeadByte` says a byte opens a two-byte character, the pair is taken whole.
std::vector<std::string> splitCommandLine(std::string_view commandLine,
                                          LeadBytePredicate isLeadByte = nullptr);
