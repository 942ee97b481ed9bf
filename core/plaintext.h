// The plain-text routines the rest of the editor stands on: line breaks here, UTF-8 in
// platform/utf8.h (the file system's names need it too, below the core).
#pragma once

#include "platform/utf8.h"

#include <string>
#include <string_view>

enum class LineBreakStyle { CrLf, Lf, Cr };

// The style of a text's line breaks: LF alone if it holds LF and no CR, CR alone if CR and
// no LF, CR LF otherwise (both, or neither).
LineBreakStyle lineBreakStyleOf(bool hasCr, bool hasLf);

// The text with each CR LF and each lone CR as one LF (LF CR is two breaks; a final break
// leaves an empty last line); `*style` (when given) gets the style of the breaks it held.
std::string lfLineBreaks(std::string_view text, LineBreakStyle *style = nullptr);

// Lines separated by LF written with `style` between them; the last line gets none.
std::string withLineBreaks(std::string_view lfText, LineBreakStyle style);
