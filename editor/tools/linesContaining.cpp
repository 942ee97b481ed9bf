#include "editor/tools/linesContaining.h"

#include "core/codepage.h"
#include "core/tools/linesfilter.h"
#include "editor/errordisplay.h"
#include "editor/heldkeys.h"
#include "editor/messagebox.h"
#include "editor/singleline.h"
#include "editor/tools/linefollower.h"
#include "editor/tools/toolwindow.h"
#include "platform/filenames.h"
#include "platform/printers.h"

#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QScreen>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFrame>
#include <QVBoxLayout>

#include <memory>
#include <utility>

QPointer<TLinesContForm> LinesContForm;

namespace {
QPushButton *makeButton(QWidget *parent, const QString &caption, int x, int y, int w, int h) {
  auto *button = new QPushButton(caption, parent);
  button->setGeometry(x, y, w, h);
  button->setAccessibleName(caption);
  return button;
}

// Prints `text` alone, page after page. QTextDocument::print numbers the pages at their
// foot unless the document is laid out in pages already, so a copy is laid out on the
// printer's page (in screen pixels, which print scales to the printer) with the 2 cm
// margins print would give it. Lines longer than the page wrap rather than run off it.
void printLines(const QTextDocument &text, QPrinter *printer) {
  std::unique_ptr<QTextDocument> pages(text.clone());
  const QScreen *screen = QGuiApplication::primaryScreen();
  const qreal dpiX = screen ? screen->logicalDotsPerInchX() : 96;
  const qreal dpiY = screen ? screen->logicalDotsPerInchY() : 96;
  QTextOption option = pages->defaultTextOption();
  option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  pages->setDefaultTextOption(option);
  QTextFrameFormat frame = pages->rootFrame()->frameFormat();
  frame.setLeftMargin(2 / 2.54 * dpiX);
  frame.setRightMargin(2 / 2.54 * dpiX);
  frame.setTopMargin(2 / 2.54 * dpiY);
  frame.setBottomMargin(2 / 2.54 * dpiY);
  pages->rootFrame()->setFrameFormat(frame);
  pages->setPageSize(QSizeF(printer->width() * dpiX / printer->logicalDpiX(),
                            printer->height() * dpiY / printer->logicalDpiY()));
  pages->print(printer);
}
} // namespace

TLinesContForm::TLinesContForm(QWidget *owner, const QString &programFileName)
    : QWidget(owner, Qt::Window), programFileName_(programFileName) {
  setWindowTitle(QStringLiteral("Lines Containing"));
  Panel1 = new QWidget(this);
  Panel1->setFixedHeight(73);
  Label1 = new QLabel(QStringLiteral("Show Lines"), Panel1);
  Label1->move(8, 24);
  Label1->adjustSize();
  ContainingButton = makeButton(Panel1, QStringLiteral("Containing"), 80, 8, 105, 25);
  NotContainingButton = makeButton(Panel1, QStringLiteral("Not Containing"), 80, 40, 105, 25);
  FindText = new QLineEdit(Panel1);
  FindText->setGeometry(200, 24, 249, 24);
  FindText->setFont(windowfonts::fixedFont(13));
  FindText->setAccessibleName(Label1->text());
  // One line: of a pasted text with line breaks, the first line is kept.
  FindText->setValidator(new SingleLineValidator(FindText));
  FindText->installEventFilter(new HeldKeysTypeNothing(FindText));
  Label1->setBuddy(FindText);
  CopyFoundButton = makeButton(Panel1, QStringLiteral("Copy Selection"), 464, 24, 97, 25);
  PrintFoundButton = makeButton(Panel1, QStringLiteral("Print"), 568, 24, 65, 25);
  CloseFoundButton = makeButton(Panel1, QStringLiteral("Close"), 648, 24, 49, 25);

  FoundText = new QPlainTextEdit(this);
  FoundText->setReadOnly(true);
  FoundText->setLineWrapMode(QPlainTextEdit::NoWrap);
  FoundText->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  FoundText->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  FoundText->setFont(windowfonts::fixedFont(16));
  FoundText->setAccessibleName(QStringLiteral("Lines found"));

  auto *layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(Panel1);
  layout->addWidget(FoundText, 1);

  connect(ContainingButton, &QPushButton::clicked, this, &TLinesContForm::ContainingButtonClick);
  connect(NotContainingButton, &QPushButton::clicked, this,
          &TLinesContForm::NotContainingButtonClick);
  connect(CopyFoundButton, &QPushButton::clicked, this, &TLinesContForm::CopyFoundButtonClick);
  connect(PrintFoundButton, &QPushButton::clicked, this, &TLinesContForm::PrintFoundButtonClick);
  connect(CloseFoundButton, &QPushButton::clicked, this, &TLinesContForm::CloseFoundButtonClick);

  new LineFollower(
      FoundText,
      [this](const QTextBlock &block, int) {
        const auto index = static_cast<size_t>(block.blockNumber());
        return index < foundNumbers_.size() ? foundNumbers_[index] : 0L;
      },
      [this](long line) { emit LineChosen(line); });

  toolwindow::applyDialogFont(this);
  toolwindow::makeToolWindow(this);
  toolwindow::placeWindow(this, 276, 125, 715, 480);
  // Typing goes into the search text at once.
  FindText->setFocus();
}

TLinesContForm::~TLinesContForm() {
  delete FoundPrintDialog;
  delete printer_;
}

void TLinesContForm::showLines(bool containing) {
  // A text that the code page cannot hold is in no line of the file, as an empty one.
  const std::string typed = FindText->text().toStdString();
  const std::string searchText = cp1252::representable(typed) ? cp1252::fromUtf8(typed) : "";
  NumberedLines found =
      FilterNumberedLines(fileSystemPath(programFileName_), searchText, containing);
  FoundText->setPlainText(QString::fromStdString(cp1252::toUtf8(found.text)));
  foundNumbers_ = std::move(found.numbers);
  FoundText->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  FoundText->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
}

void TLinesContForm::ContainingButtonClick() {
  runCommand(this, [this] { showLines(true); });
}

void TLinesContForm::NotContainingButtonClick() {
  runCommand(this, [this] { showLines(false); });
}

void TLinesContForm::CopyFoundButtonClick() { FoundText->copy(); }

void TLinesContForm::PrintFoundButtonClick() {
  // Without a printer the system's print dialog would not open, and the button would seem
  // to do nothing.
  if (!printerAvailable()) {
    msgbox::error(this, QString::fromLatin1(kNoPrinterMessage));
    return;
  }
  if (!FoundPrintDialog) {
    printer_ = new QPrinter;
    FoundPrintDialog = new QPrintDialog(printer_, this);
    FoundPrintDialog->setAccessibleName(QStringLiteral("Print"));
  }
  if (FoundPrintDialog->exec() != QDialog::Accepted) return;
  printer_->setDocName(programFileName_);
  // The whole result, whatever is selected.
  printLines(*FoundText->document(), printer_);
}

void TLinesContForm::CloseFoundButtonClick() {
  if (LinesContForm) LinesContForm->close();
}
