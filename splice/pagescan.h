// Which of a page's lines the copy can pass on as they stand, found quickly: a page of
// hundreds of megabytes is mostly such lines, and finding them must cost far less than
// copying them.
#pragma once

#include <cstddef>
#include <string_view>

// The length of the leading whole lines of `bytes` that the copy leaves exactly as they
// stand: each ends with CR LF, holds no other CR, does not start with Ctrl-Z (26) and holds
// no "<textarea". A line without its LF in `bytes` is not whole.
std::size_t unchangedLines(std::string_view bytes);

// The same, found without the wider vectors that unchangedLines() uses where the processor
// has them: so that a test on such a processor checks both forms.
std::size_t unchangedLinesNarrow(std::string_view bytes);
