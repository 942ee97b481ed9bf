// Shows the documents of the help viewers in a QTextEdit: reads the file, turns rich text
// into a formatted QTextDocument and anything else into plain text.
#pragma once

#include "core/rtf/rtfdocument.h"

#include <QString>

#include <cstdint>

class QTextDocument;
class QTextEdit;

// Reads the document at `path`. A file that cannot be read throws FileError with the
// platform's file-open message and the relative name, "Cannot open file ./helpfile.rtf"; one
// that is no regular file (a FIFO, a device), is larger than kMaxViewerDocumentSize or has
// more than rtf::MaxParagraphs paragraphs says so after it.
rtf::Document readViewerDocument(const QString &path);

// The largest document a viewer reads, far beyond the editor's own.
inline constexpr std::uint64_t kMaxViewerDocumentSize = 16u << 20;

// Replaces the content of `doc` with the formatted document.
void fillTextDocument(QTextDocument *doc, const rtf::Document &document);

// Shows the document in `view`: formatted when it was rich text, otherwise as plain text.
void showViewerDocument(QTextEdit *view, const rtf::Document &document);

// Makes `view` the read-only viewer of the help windows: text can be selected with the
// mouse and the keyboard, and both scroll bars appear when needed.
void setUpViewerText(QTextEdit *view);
