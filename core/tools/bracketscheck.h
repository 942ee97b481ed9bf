// A superficial brackets check of a program: literals and comments are emptied, then the
// square brackets, curly brackets and parentheses are counted over the whole text. Only
// totals are compared, so pairs in the wrong order pass.
#pragma once

#include <string>
#include <string_view>

// Every occurrence of `find` (exact bytes, left to right, not overlapping) replaced by
// `replacement`; a replacement is never scanned again. An empty `find` changes nothing.
std::string SubstituteAll(std::string_view find, std::string_view replacement,
                          std::string_view text);

// Drops what lies between `open` and the next `close`; the delimiters stay. A byte of
// `keep` is always copied and changes nothing. When open and close are the same byte it
// alternately opens and closes; a section never closed runs to the end of the text.
std::string StripBetween(char open, char close, std::string_view text, std::string_view keep);

// The report for a program text (its lines joined with CR LF after each): one line per
// bracket kind out of balance, or "No Problems Found.", each line ended by CR LF.
std::string CheckBrackets(const std::string &programText);

// The report for a program file, read by whole-file line reading. Throws FileError
// "Cannot open file <path>" when the file cannot be read. The file is read in pieces and
// never held whole.
std::string CheckBracketsFile(const std::string &path);

// The text of the Brackets Check window: the heading, a lone CR, then the report.
std::string BracketsWindowText(const std::string &report);

// The line that a line of the Brackets Check window names ("... brackets at line 232."), or
// 0 when it names none.
long BracketsReportLine(std::string_view windowLine);
