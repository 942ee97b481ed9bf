#include "editor/panegutter.h"

#include "editor/systemcolours.h"
#include "editor/windowfonts.h"
#include "editor/windowgrowth.h"

#include <Qsci/qsciscintilla.h>

#include <QByteArray>
#include <QPalette>

#include <algorithm>
#include <vector>

namespace {

constexpr int kGutterMargin = 0;   // the line numbers
constexpr int kGutterPadding = 1;  // the blank strip after them
constexpr int kGutterLead = 16;    // pixels before the numbers
constexpr int kGutterTrail = 12;   // pixels after them
constexpr int kScintillaRTextGap = 3;  // Scintilla leaves this much after right-aligned text

constexpr int kLabelDigits = 4;     // labels are padded with zeros to this many digits

QString fourDigits(int number) {
  return QStringLiteral("%1").arg(number, kLabelDigits, 10, QLatin1Char('0'));
}

// The digits of the widest label in a text of `lineCount` lines.
int labelDigits(long lineCount) {
  int digits = 1;
  for (long n = lineCount; n >= 10; n /= 10) ++digits;
  return std::max(digits, kLabelDigits);
}

} // namespace

PaneGutter::PaneGutter(QsciScintilla &pane) : pane_(pane) {}

void PaneGutter::apply() {
  QFont gutterFont(windowfonts::fixedFamily());
  gutterFont.setStyleHint(QFont::Monospace);
  // 11 pixels at 96 dots per inch, grown with the desktop's font like the windows' fonts.
  gutterFont.setPointSizeF(8.25 * windowgrowth::factor());
  pane_.setMarginsFont(gutterFont);
  const QPalette palette = withSystemColours(pane_.palette(), highContrastNow());
  pane_.setMarginsBackgroundColor(palette.color(QPalette::Button));
  pane_.setMarginsForegroundColor(palette.color(QPalette::WindowText));

  pane_.setMarginType(kGutterMargin, QsciScintilla::TextMarginRightJustified);
  sizeNumbers();
  // The rest of the space after the numbers: a symbol margin without symbols, which
  // Scintilla paints in the gutter's background.
  pane_.setMarginType(kGutterPadding, QsciScintilla::SymbolMargin);
  pane_.setMarginMarkerMask(kGutterPadding, 0);
  pane_.setMarginWidth(kGutterPadding, windowgrowth::px(kGutterTrail) - kScintillaRTextGap);
  pane_.setMarginSensitivity(kGutterPadding, false);
  for (int m = 2; m < 5; ++m) pane_.setMarginWidth(m, 0);
}

void PaneGutter::sizeNumbers() {
  const QByteArray widest(digits_, '0');
  const int digits =
      static_cast<int>(pane_.SendScintilla(QsciScintillaBase::SCI_TEXTWIDTH, QsciScintillaBase::STYLE_LINENUMBER, widest.constData()));
  pane_.setMarginWidth(kGutterMargin, windowgrowth::px(kGutterLead) + digits + kScintillaRTextGap);
}

void PaneGutter::fit() {
  const int digits = labelDigits(static_cast<long>(pane_.SendScintilla(QsciScintillaBase::SCI_GETLINECOUNT)));
  if (digits == digits_) return;
  digits_ = digits;
  sizeNumbers();
}

void PaneGutter::labelVisibleLines() {
  fit();
  const long lines = pane_.SendScintilla(QsciScintillaBase::SCI_GETLINECOUNT);
  const long first = pane_.SendScintilla(QsciScintillaBase::SCI_GETFIRSTVISIBLELINE);
  const long onScreen = pane_.SendScintilla(QsciScintillaBase::SCI_LINESONSCREEN) + 1;
  std::vector<long> shown;
  for (long v = first; v <= first + onScreen; ++v) {
    const long line = pane_.SendScintilla(QsciScintillaBase::SCI_DOCLINEFROMVISIBLE, v);
    if (line >= lines) break;
    shown.push_back(line);
  }
  // The last line first: Scintilla's table of margin texts, as long as the lines up to the
  // one labelled, then grows once, where line by line it grew again and again, each time a
  // copy of the table (a second of processor at the end of 13 million lines).
  for (auto at = shown.rbegin(); at != shown.rend(); ++at) {
    const long line = *at;
    const QByteArray label = fourDigits(static_cast<int>(line) + 1).toLatin1();
    char current[16] = {};
    const long len = pane_.SendScintilla(QsciScintillaBase::SCI_MARGINGETTEXT, line, static_cast<long>(0));
    if (len == label.size()) {
      pane_.SendScintilla(QsciScintillaBase::SCI_MARGINGETTEXT, static_cast<uintptr_t>(line), current);
      if (label == QByteArray(current, static_cast<int>(len))) continue;
    }
    pane_.SendScintilla(QsciScintillaBase::SCI_MARGINSETTEXT, static_cast<uintptr_t>(line), label.constData());
    pane_.SendScintilla(QsciScintillaBase::SCI_MARGINSETSTYLE, static_cast<unsigned long>(line), static_cast<long>(QsciScintillaBase::STYLE_LINENUMBER));
  }
}

QString PaneGutter::label(int line) const {
  const long len = pane_.SendScintilla(QsciScintillaBase::SCI_MARGINGETTEXT, static_cast<unsigned long>(line), static_cast<long>(0));
  if (len <= 0) return {};
  QByteArray buf(static_cast<int>(len) + 1, '\0');
  pane_.SendScintilla(QsciScintillaBase::SCI_MARGINGETTEXT, static_cast<uintptr_t>(line), buf.data());
  return QString::fromLatin1(buf.constData(), static_cast<int>(len));
}
