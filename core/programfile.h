// The program source file format (*.ixo) as the editor pane's line list reads and writes it.
// The pane holds lines separated by LF; a file keeps its own line-break style.
#pragma once

#include <string>
#include <string_view>

enum class LineBreakStyle { CrLf, Lf, Cr };

// Splits at CR LF, lone LF and lone CR (LF CR is two breaks); a final break gives an empty
// last line. Returns the lines joined with LF, and the style taken from the file: LF alone
// if it holds LF and no CR, CR alone if CR and no LF, CR LF otherwise.
std::string programTextFromFile(std::string_view fileBytes, LineBreakStyle *style);

// The lines (separated by LF) written with `style` between them; the last line gets none.
std::string programFileFromText(std::string_view paneText, LineBreakStyle style);

// Reads and writes a program file. Writing goes through a temporary file beside the target
// that is renamed over it, so a failed save leaves the old file as it was. Throw FileError.
std::string readProgramFile(const std::string &path, LineBreakStyle *style);
void writeProgramFile(const std::string &path, std::string_view paneText, LineBreakStyle style);
