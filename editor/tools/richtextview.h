// Shows the documents of the help viewers in a QTextEdit: reads the file, turns rich text
// into a formatted QTextDocument and anything else into plain text.
#pragma once

#include "core/rtf/rtfdocument.h"

#include <QColor>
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
// Colours the document asks for are drawn as asked where they reach 4.5:1 against `paper`,
// the viewer's background, and are otherwise made lighter or darker until they do. With
// `systemColoursOnly` (high contrast) the text takes no colour of the document's: it is
// drawn in the viewer's text colour.
void fillTextDocument(QTextDocument *doc, const rtf::Document &document,
                      const QColor &paper = QColor(255, 255, 255), bool systemColoursOnly = false);

// Shows the document in `view`: formatted when it was rich text, otherwise as plain text.
// Under high contrast the viewer draws in the system's colours throughout.
void showViewerDocument(QTextEdit *view, const rtf::Document &document);

// Makes `view` the read-only viewer of the help windows: text can be selected with the
// mouse and the keyboard, and both scroll bars appear when needed.
void setUpViewerText(QTextEdit *view);
