/*
 * Builds a window around the bracket report of a saved program. The constructor checks the file,
 * shows the report in a read-only text box and attaches a LineFollower, whose second callback
 * emits LineChosen. The close button works through the global BracketsReferenceForm, which the
 * constructor does not set; the code that opens a window has to assign it.
 */
#include "editor/tools/BracketsRefForm.h"

#include "core/codepage.h"
#include "core/tools/bracketscheck.h"
#include "editor/tools/linefollower.h"
#include "editor/tools/toolwindow.h"
#include "platform/filenames.h"

#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextBlock>
#include <QVBoxLayout>

// A QPointer turns null when its window is destroyed, so ButtonCloseClick needs only a null test.
QPointer<TBracketsReferenceForm> BracketsReferenceForm;

TBracketsReferenceForm::TBracketsReferenceForm(QWidget *owner, const QString &programFileName)
    : QWidget(owner, Qt::Window) {
  // Read first: a file that cannot be read leaves the construction before any control exists.
  const std::string text =
      BracketsWindowText(CheckBracketsFile(fileSystemPath(programFileName)));

  setWindowTitle(QStringLiteral("Brackets Check"));
  // This holder has no layout, so the button keeps its fixed position whatever the window's width.
  auto *top = new QWidget(this);
  ButtonClose = new QPushButton(QStringLiteral("Close"), top);
  ButtonClose->setGeometry(368, 6, 57, 25);
  ButtonClose->setAccessibleName(ButtonClose->text());

  bracketsRichEd = new QPlainTextEdit(this);
  bracketsRichEd->setReadOnly(true);
  bracketsRichEd->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  bracketsRichEd->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  bracketsRichEd->setFont(windowfonts::fixedFont(15));
  bracketsRichEd->setAccessibleName(QStringLiteral("Brackets report"));
  bracketsRichEd->setFixedHeight(270);
  bracketsRichEd->setPlainText(QString::fromStdString(cp1252::toUtf8(text)));

  // The report keeps its height at the bottom of the window; the space above holds the button.
  auto *layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(top, 1);
  layout->addWidget(bracketsRichEd);

  connect(ButtonClose, &QPushButton::clicked, this, &TBracketsReferenceForm::ButtonCloseClick);

  new LineFollower(
      bracketsRichEd,
      [](const QTextBlock &block, int) {
        return BracketsReportLine(block.text().toStdString());
      },
      [this](long line) { emit LineChosen(line); });

  toolwindow::applyDialogFont(this);
  toolwindow::makeToolWindow(this);
  toolwindow::placeWindow(this, 666, 219, 464, 352);
}

void TBracketsReferenceForm::ButtonCloseClick() {
  if (BracketsReferenceForm) BracketsReferenceForm->close();
}
