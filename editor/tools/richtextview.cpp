#include "editor/tools/richtextview.h"

#include "core/fileerror.h"
#include "core/panecolours.h"
#include "core/rtf/rtfreader.h"
#include "core/textlines.h"
#include "editor/systemcolours.h"
#include "editor/windowfonts.h"
#include "editor/windowgrowth.h"
#include "platform/filenames.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QPalette>
#include <QTextOption>

#include <algorithm>
#include <optional>

namespace {

// Twips (1/1440 inch) to the document's pixels at 96 per inch; on a desktop with a larger
// font the document grows with the windows.
qreal px(int twips) { return twips / 15.0 * windowgrowth::factor(); }

// RTF's default tab distance, half an inch.
qreal defaultTabDistance() { return 48.0 * windowgrowth::factor(); }

// `background`: the viewer's paper, none where the document's colours are not drawn.
QTextCharFormat charFormat(const rtf::CharFormat &f, std::optional<Rgb> background) {
  QTextCharFormat c;
  c.setFontWeight(f.bold ? QFont::Bold : QFont::Normal);
  c.setFontItalic(f.italic);
  c.setFontUnderline(f.underline);
  if (f.superscript) c.setVerticalAlignment(QTextCharFormat::AlignSuperScript);
  c.setFontPointSize(f.halfPoints / 2.0 * windowgrowth::factor());
  const bool mono = f.fixedPitch || f.family == rtf::FontFamily::Modern;
  QStringList families;
  if (!f.fontName.empty()) families << QString::fromUtf8(f.fontName);
  // A face the machine lacks falls back to one of the same kind, named: the style hint alone
  // is not followed everywhere (on Windows Qt falls back to a serif face whatever the hint).
  const auto orKind = [&families](const QString &kind) {
    if (!kind.isEmpty()) families << kind;
  };
  if (mono) {
    orKind(windowfonts::fixedFamily({QStringLiteral("Liberation Mono"),
                                     QStringLiteral("DejaVu Sans Mono"),
                                     QStringLiteral("Courier New")}));
    c.setFontFixedPitch(true);
    c.setFontStyleHint(QFont::Monospace);
  } else if (f.family == rtf::FontFamily::Roman) {
    orKind(windowfonts::serifFamily());
    c.setFontStyleHint(QFont::Serif);
  } else if (f.family == rtf::FontFamily::Swiss) {
    orKind(windowfonts::sansSerifFamily());
    c.setFontStyleHint(QFont::SansSerif);
  } else if (f.family == rtf::FontFamily::Script) {
    c.setFontStyleHint(QFont::Cursive);
  } else if (f.family == rtf::FontFamily::Decor) {
    c.setFontStyleHint(QFont::Decorative);
  }
  if (!families.isEmpty()) c.setFontFamilies(families);
  // A colour the document asks for, as asked where it reads on the viewer's paper; else
  // lighter or darker until it does (dark blue headings on a dark desktop's viewer).
  if (f.color && background) {
    const Rgb shown = readableOn({f.color->red, f.color->green, f.color->blue}, *background);
    c.setForeground(QColor(shown.red, shown.green, shown.blue));
  }
  return c;
}

QTextBlockFormat blockFormat(const rtf::Paragraph &p) {
  const rtf::ParagraphFormat &f = p.format;
  QTextBlockFormat b;
  switch (f.align) {
  case rtf::Align::Left: b.setAlignment(Qt::AlignLeft); break;
  case rtf::Align::Center: b.setAlignment(Qt::AlignHCenter); break;
  case rtf::Align::Right: b.setAlignment(Qt::AlignRight); break;
  case rtf::Align::Justify: b.setAlignment(Qt::AlignJustify); break;
  }
  // RTF measures the first line from the left indent and lets it hang left of it; Qt
  // cannot place text left of the block's margin, so the margin is never below zero.
  const int firstLine = std::max(0, f.leftIndent + f.firstIndent);
  const int margin = std::max(0, f.leftIndent);
  b.setLeftMargin(px(margin));
  b.setTextIndent(px(firstLine - margin));
  b.setRightMargin(px(std::max(0, f.rightIndent)));
  b.setTopMargin(px(f.spaceBefore));
  b.setBottomMargin(px(f.spaceAfter));
  // Tab stops count from the start of the line in Qt, from the page's margin in RTF; they
  // are placed for the first line, where tabs stand in practice. A hanging first line has
  // an implicit stop at the left indent, where a list item's text starts.
  QList<QTextOption::Tab> tabs;
  if (margin > firstLine) tabs << QTextOption::Tab(px(margin - firstLine), QTextOption::LeftTab);
  for (int stop : f.tabStops)
    if (stop > firstLine) tabs << QTextOption::Tab(px(stop - firstLine), QTextOption::LeftTab);
  std::sort(tabs.begin(), tabs.end(),
            [](const QTextOption::Tab &a, const QTextOption::Tab &b) { return a.position < b.position; });
  if (!tabs.isEmpty()) b.setTabPositions(tabs);
  return b;
}

QString lineText(const std::string &utf8) {
  QString s = QString::fromUtf8(utf8);
  s.replace(QLatin1Char('\n'), QChar::LineSeparator); // a line break inside the paragraph
  return s;
}

} // namespace

rtf::Document readViewerDocument(const QString &path) {
  const std::string cannotOpen =
      "Cannot open file " +
      QDir::toNativeSeparators(QStringLiteral("./") + QFileInfo(path).fileName()).toStdString();
  std::string bytes;
  int error = 0;
  const RegularRead read = readRegularFile(fileSystemPath(path), kMaxViewerDocumentSize, &bytes, &error);
  if (read != RegularRead::Read) {
    std::string text = cannotOpen;
    // A FIFO would never end and a huge file would freeze the window: said, not read.
    if (read == RegularRead::NotRegular) text += ": it is not a regular file.";
    if (read == RegularRead::TooLarge)
      text += ": it is larger than " + std::to_string(kMaxViewerDocumentSize >> 20) + " MB.";
    throw FileError(text);
  }
  rtf::Document document = rtf::readDocument(bytes);
  // Laid out, every paragraph costs the window time: a document of millions (a few bytes
  // each) would hold it for minutes.
  if (document.overlong)
    throw FileError(cannotOpen + ": it has more than " + std::to_string(rtf::MaxParagraphs) +
                    " paragraphs.");
  return document;
}

void fillTextDocument(QTextDocument *doc, const rtf::Document &document, const QColor &paper,
                      bool systemColoursOnly) {
  std::optional<Rgb> background;
  if (!systemColoursOnly)
    background = Rgb{static_cast<std::uint8_t>(paper.red()), static_cast<std::uint8_t>(paper.green()),
                     static_cast<std::uint8_t>(paper.blue())};
  doc->clear();
  QTextOption option = doc->defaultTextOption();
  option.setTabStopDistance(defaultTabDistance());
  doc->setDefaultTextOption(option);
  QTextCursor cursor(doc);
  cursor.beginEditBlock();
  bool first = true;
  for (const rtf::Paragraph &p : document.paragraphs) {
    const QTextBlockFormat block = blockFormat(p);
    const QTextCharFormat mark = charFormat(p.runs.empty() ? p.markFormat : p.runs.front().format, background);
    if (first) {
      cursor.setBlockFormat(block);
      cursor.setBlockCharFormat(mark);
      first = false;
    } else {
      cursor.insertBlock(block, mark);
    }
    if (!p.marker.empty()) cursor.insertText(lineText(p.marker) + QLatin1Char('\t'), mark);
    for (const rtf::Run &run : p.runs) cursor.insertText(lineText(run.text), charFormat(run.format, background));
  }
  cursor.endEditBlock();
}

void showViewerDocument(QTextEdit *view, const rtf::Document &document) {
  const std::optional<SystemColours> highContrast = highContrastNow();
  if (highContrast) view->setPalette(withSystemColours(view->palette(), highContrast));
  if (document.rich) {
    view->setAcceptRichText(true);
    fillTextDocument(view->document(), document, view->palette().color(QPalette::Base),
                     highContrast.has_value());
  } else {
    view->setPlainText(QString::fromUtf8(document.text()));
  }
  view->moveCursor(QTextCursor::Start);
}

void setUpViewerText(QTextEdit *view) {
  view->setReadOnly(true);
  view->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
  view->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  view->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
}
