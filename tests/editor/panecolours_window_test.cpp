// The pane's and the viewers' colours under a light and a dark palette, the palette switched
// while the editor runs.
#include "core/panecolours.h"
#include "core/rtf/rtfreader.h"
#include "editor/editorpane.h"
#include "editor/panecolouring.h"
#include "editor/systemcolours.h"
#include "editor/tools/richtextview.h"

#include <Qsci/qscilexerjava.h>

#include <QApplication>
#include <QPalette>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>

namespace {

// Drops alpha and keeps the 8-bit channels, so a Qt colour can be compared directly with the
// table's Rgb values. QColor gives each channel as 0 to 255, so the casts lose nothing.
Rgb rgb(const QColor &c) {
  return {static_cast<std::uint8_t>(c.red()), static_cast<std::uint8_t>(c.green()),
          static_cast<std::uint8_t>(c.blue())};
}

QPalette darkPalette() {
  QPalette p;
  p.setColor(QPalette::Base, QColor(0x3d, 0x3d, 0x3d));
  p.setColor(QPalette::Text, Qt::white);
  p.setColor(QPalette::Window, QColor(0x35, 0x35, 0x35));
  p.setColor(QPalette::WindowText, Qt::white);
  p.setColor(QPalette::Button, QColor(0x35, 0x35, 0x35));
  return p;
}

// The colour Scintilla paints `style` in.
Rgb styleColour(EditorPane &pane, int style) {
  // Scintilla packs a colour with red in the lowest byte. {128, 0, 255} comes back as 0xff0080:
  // the low byte gives 128, the next 0, the third 255.
  const long c = pane.SendScintilla(QsciScintillaBase::SCI_STYLEGETFORE, static_cast<unsigned long>(style));
  return {static_cast<std::uint8_t>(c & 0xff), static_cast<std::uint8_t>((c >> 8) & 0xff),
          static_cast<std::uint8_t>((c >> 16) & 0xff)};
}

} // namespace

// The first test changes the application's palette and reads a live pane. The other two hand a
// paper colour, palette or system colours straight to the colouring functions, so they leave no
// shared state behind.
class PaneColoursWindowTest : public QObject {
  Q_OBJECT
private slots:
  void thePaneFollowsThePaletteWhileItRuns() {
    // Kept for the way back: the palette belongs to the whole application, and the high contrast
    // test also starts from it and expects the light colours.
    const QPalette light = QApplication::palette();
    EditorPane pane;
    pane.show();
    QCOMPARE(styleColour(pane, QsciLexerJava::Comment), (Rgb{128, 0, 255}));
    QCOMPARE(styleColour(pane, QsciLexerJava::DoubleQuotedString), (Rgb{0, 128, 0}));

    QApplication::setPalette(darkPalette());
    // Lets events still queued by the palette change run before the styles are read.
    QCoreApplication::processEvents();
    const Rgb paper{0x3d, 0x3d, 0x3d};
    // Asks only for enough contrast with the dark paper, not for exact colours; the message gives
    // the number of the style that fails.
    for (int style : {int(QsciLexerJava::Comment), int(QsciLexerJava::CommentLine),
                      int(QsciLexerJava::DoubleQuotedString), int(QsciLexerJava::SingleQuotedString)})
      QVERIFY2(contrastRatio(styleColour(pane, style), paper) >= kTextContrast, qPrintable(QString::number(style)));
    QCOMPARE(styleColour(pane, QsciLexerJava::Default), (Rgb{255, 255, 255}));
    const long caret = pane.SendScintilla(QsciScintillaBase::SCI_GETCARETFORE);
    // The mask keeps the three colour bytes. White is the same in either byte order, so nothing
    // needs unpacking.
    QCOMPARE(caret & 0xffffff, 0xffffffL);

    QApplication::setPalette(light);
    QCoreApplication::processEvents();
    QCOMPARE(styleColour(pane, QsciLexerJava::Comment), (Rgb{128, 0, 255}));
  }

  // Dark blue headings, as the help documents have them: as asked on white, lighter on dark.
  void aDocumentsColourReadsOnTheViewersPaper() {
    // The empty entry before the first semicolon of the colour table is number 0, so \cf1 picks
    // the dark blue.
    const rtf::Document d = rtf::readRtf("{\\rtf1{\\colortbl;\\red0\\green0\\blue128;}{\\cf1 Heading}\\par}");
    const auto headingColour = [&](const QColor &paper) {
      QTextDocument doc;
      fillTextDocument(&doc, d, paper);
      return rgb(doc.begin().begin().fragment().charFormat().foreground().color());
    };
    QCOMPARE(headingColour(Qt::white), (Rgb{0, 0, 128}));
    const Rgb onDark = headingColour(QColor(0x3d, 0x3d, 0x3d));
    // Contrast alone would also accept white, so the next check makes sure the hue survives the
    // lightening.
    QVERIFY(contrastRatio(onDark, {0x3d, 0x3d, 0x3d}) >= kTextContrast);
    QVERIFY(onDark.blue > onDark.red && onDark.blue > onDark.green);  // still blue
  }

  // Under high contrast (Windows' "High Contrast Black" here) the system's colours win over
  // the palette's and the table's: the paper, the text, the selection, the gutter, each role;
  // the documents' own colours are not drawn.
  void highContrastDrawsInTheSystemsColours() {
    // Filled by position, so the values must stay in the order of the struct's fields.
    const SystemColours black{{0, 0, 0},        {255, 255, 255}, {0x1a, 0xeb, 0xff}, {0, 0, 0},
                              {0x3f, 0xf2, 0x3f}, {255, 255, 0},  {0, 0, 0},          {255, 255, 255}};
    const QPalette light = QApplication::palette();
    const QPalette shown = withSystemColours(light, black);
    QCOMPARE(rgb(shown.color(QPalette::Base)), black.window);
    QCOMPARE(rgb(shown.color(QPalette::Text)), black.windowText);
    QCOMPARE(rgb(shown.color(QPalette::Highlight)), black.highlight);
    QCOMPARE(rgb(shown.color(QPalette::HighlightedText)), black.highlightText);
    QCOMPARE(rgb(shown.color(QPalette::Button)), black.buttonFace);
    // The inactive group is checked by name, so the selection keeps the system's colour when the
    // window loses focus.
    QCOMPARE(rgb(shown.color(QPalette::Inactive, QPalette::Highlight)), black.highlight);
    QCOMPARE(rgb(paneQColour(PaneColourRole::Comment, light, black)), black.grayText);
    QCOMPARE(rgb(paneQColour(PaneColourRole::String, light, black)), black.hotLight);
    QCOMPARE(rgb(paneQColour(PaneColourRole::BracketMatch, light, black)), black.highlight);
    // Off, the palette and the table as they are.
    QCOMPARE(withSystemColours(light, std::nullopt), light);
    QCOMPARE(rgb(paneQColour(PaneColourRole::Comment, light, std::nullopt)), (Rgb{128, 0, 255}));

    const rtf::Document d = rtf::readRtf("{\\rtf1{\\colortbl;\\red0\\green0\\blue128;}{\\cf1 Heading}\\par}");
    QTextDocument doc;
    fillTextDocument(&doc, d, Qt::black, true);
    // With no brush of its own, the text is left to the palette of the view that draws it.
    QCOMPARE(doc.begin().begin().fragment().charFormat().foreground().style(), Qt::NoBrush);
  }
};

QTEST_MAIN(PaneColoursWindowTest)
#include "panecolours_window_test.moc"
