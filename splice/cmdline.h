// Splitting of a raw Windows command line into words, as a Windows program splits its own:
// the tool's parameters, and (for ixocmd) the words of a batch line.
#pragma once

#include <string>
#include <string_view>
#include <vector>

// Tells whether a byte opens a two-byte character of the system's code page.
using LeadBytePredicate = bool (*)(unsigned char);

struct CommandWord {
  std::string text;  // the word as the program receives it: quotes removed, nothing expanded
  std::string raw;   // the word as the line writes it, quotes included
};

// The words of `line`. Words are separated by runs of characters 1 to 32; a double quote
// opens a stretch, closed by the next double quote or the end of the line, inside which
// separators are ordinary; the quotes themselves are dropped. Two double quotes at the start
// of a word are skipped, so they never make an empty word. There is no escape and no other
// syntax. A NUL ends the line. Where `isLeadByte` says a byte opens a two-byte character, the
// pair is taken whole.
std::vector<CommandWord> splitCommandWords(std::string_view line,
                                           LeadBytePredicate isLeadByte = nullptr);

// The parameters of `commandLine`: the texts of its words without the first (the tool's own
// name).
std::vector<std::string> splitCommandLine(std::string_view commandLine,
                                          LeadBytePredicate isLeadByte = nullptr);
