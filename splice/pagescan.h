// Which of a page's lines the copy can pass on as they stand, found quickly: a page of
// hundreds of megabytes is mostly such lines, and finding them must cost far less than
// copying them.
#pragma once

#include <cstddef>
#include <string_view>

struct PlainLines {
  std::size_t size = 0;
  // False when every line of them ends with CR LF, so that they go out as they stand;
  // true when one may end with an LF alone, which the copy makes CR LF.
  bool mayEndWithLf = false;
};

// The leading whole lines of `bytes` that the copy writes as they stand but for their
// line ends: each ends with LF or CR LF, holds no other CR, does not start with Ctrl-Z
// (26) and holds no "<textarea". A line without its LF in `bytes` is not whole.
PlainLines plainLines(std::string_view bytes);

// The same, found without the wider vectors that plainLines() uses where the processor
// has them: so that a test on such a processor checks both forms.
PlainLines plainLinesNarrow(std::string_view bytes);
