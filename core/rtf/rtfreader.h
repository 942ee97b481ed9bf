// Reads rich text (RTF) into a formatted document.
//
// What it understands: groups; \par, \line, \tab; \b \i \ul \super \fs \f \cf \plain; the font
// table (names, families, pitch) and the colour table; \pard \ql \qc \qr \qj \li \ri \fi
// \sb \sa \tx; list markers as RTF writers emit them (\pntext, \listtext, a leading
// "\bullet\tab" or "\'b7\tab"); \'hh bytes in Windows-1252; \u with its \uc fallback;
// the special symbols (\emdash, \lquote, \~, \-, \_, ...); hidden text (\v); footnotes
// (\footnote, also after \*, with \chftn as the number of the note), moved to the end of
// the document. Destinations it does not show (\*, pictures, info, style sheets, headers,
// footers, annotations, field instructions, list tables, \pn) are skipped.
//
// It never fails: malformed input (unbalanced groups, a truncated file, deep nesting, huge
// numbers) gives the document that could be read up to there. Time is linear in the input,
// memory bounded by it; nesting is tracked without recursion.
#pragma once

#include "core/rtf/rtfdocument.h"

#include <cstddef>
#include <string_view>

namespace rtf {

// Groups deeper than this are read as if they were part of the group at this depth.
constexpr int MaxGroupDepth = 256;

// The paragraphs a document is read to: a text widget lays out each, and tens of thousands
// take seconds. A help document has hundreds; one with more is read to this many and marked
// `overlong`.
constexpr std::size_t MaxParagraphs = 50000;

// True when the content is rich text: it starts with "{\rtf".
bool isRichText(std::string_view content);

// Reads the content of a document file: rich text when isRichText, otherwise plain text in
// Windows-1252, one paragraph per line (a line ends at CR LF, at a lone CR or at LF).
Document readDocument(std::string_view content);

// Reads rich text; the content should start with "{\rtf".
Document readRtf(std::string_view content);

// Plain text in Windows-1252 as a document of unformatted paragraphs, one a line (CR LF, CR or
// LF); a NUL byte ends the text.
Document readPlainText(std::string_view content);

} // namespace rtf
