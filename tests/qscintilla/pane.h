// A QScintilla pane as the editor colours it, with the patched library's work counters, for the
// tests of the patches.
#pragma once

#include <Qsci/qscilexerjava.h>
#include <Qsci/qsciscintilla.h>

#include <QCoreApplication>
#include <QFont>

#include <cstdint>
#include <string>

namespace qscitest {

using Sci = QsciScintillaBase;

// The C-like lexer for Java, without folding, and the layout cache as the editor has them.
class Pane {
 public:
  explicit Pane(const std::string &text, const QFont &font = QFont(QStringLiteral("DejaVu Sans Mono"), 10),
                bool stylePreprocessor = false) {
    lexer_.setDefaultFont(font);
    lexer_.setFont(font, -1);
    lexer_.setStylePreprocessor(stylePreprocessor);
    sci_.setLexer(&lexer_);
    sci_.SendScintilla(Sci::SCI_SETPROPERTY, "fold", "0");
    // The caret's line keeps its layout while the other lines on screen are drawn.
    sci_.SendScintilla(Sci::SCI_SETLAYOUTCACHE, Sci::SC_CACHE_PAGE);
    sci_.SendScintilla(Sci::SCI_SETCODEPAGE, Sci::SC_CP_UTF8);
    sci_.resize(800, 300);
    sci_.show();
    sci_.SendScintilla(Sci::SCI_SETTEXT, uintptr_t{0}, text.c_str());
    draw();
  }

  long send(unsigned int message, unsigned long w = 0, long l = 0) { return sci_.SendScintilla(message, w, l); }
  long lineStart(long line) { return send(Sci::SCI_POSITIONFROMLINE, static_cast<unsigned long>(line)); }
  long lineEnd(long line) { return send(Sci::SCI_GETLINEENDPOSITION, static_cast<unsigned long>(line)); }

  // Lays out and styles what the screen shows, as a repaint after a key does.
  void draw() {
    QCoreApplication::processEvents();
    sci_.viewport()->repaint();
  }
  void caretTo(long pos) {
    send(Sci::SCI_GOTOPOS, static_cast<unsigned long>(pos));
    draw();
  }
  void type(const std::string &text) {
    sci_.SendScintilla(Sci::SCI_ADDTEXT, text.size(), text.c_str());
    draw();
  }
  // The work done since the last call: bytes measured for layout, bytes given to the lexer,
  // styles read by it.
  long takeMeasured() { return send(Sci::SCI_TAKEBYTESMEASURED); }
  long takeStyled() { return send(Sci::SCI_TAKEBYTESSTYLED); }
  long takeStyleReads() { return send(Sci::SCI_TAKESTYLEREADS); }
  // The bytes walked to count characters.
  long takeCounted() { return send(Sci::SCI_TAKEBYTESCOUNTED); }
  QsciScintilla &widget() { return sci_; }
  // The styles of [from, to), by default of the whole text.
  std::string styles(long from = 0, long to = -1) {
    std::string styles;
    const long n = to < 0 ? send(Sci::SCI_GETLENGTH) : to;
    for (long p = from; p < n; ++p) styles += static_cast<char>(send(Sci::SCI_GETSTYLEAT, static_cast<unsigned long>(p)));
    return styles;
  }

  std::string text() {
    const long n = send(Sci::SCI_GETLENGTH);
    std::string text(static_cast<size_t>(n) + 1, '\0');
    sci_.SendScintilla(Sci::SCI_GETTEXT, static_cast<uintptr_t>(n + 1), text.data());
    text.resize(static_cast<size_t>(n));
    return text;
  }

 private:
  QsciScintilla sci_;
  QsciLexerJava lexer_;
};

}  // namespace qscitest
