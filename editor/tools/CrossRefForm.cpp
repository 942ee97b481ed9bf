/*
 * Builds a window with a program's word list above its numbered listing. The constructor fills a
 * read-only text box, then looks up the banner between the two parts and remembers its block
 * number. When a row is chosen, the LineFollower callback uses that number to tell which part the
 * row is in, and LineChosen carries the resulting line. Closing goes through the global
 * CReferenceForm, while copying acts on this window's own text.
 */
#include "editor/tools/CrossRefForm.h"

#include "core/tools/crossreference.h"
#include "core/tools/programlines.h"
#include "editor/tools/linefollower.h"
#include "editor/tools/toolwindow.h"
#include "platform/filenames.h"

#include <QPlainTextEdit>
#include <QPushButton>
#include <QSplitter>
#include <QTextBlock>
#include <QTextDocument>
#include <QVBoxLayout>

QPointer<TCReferenceForm> CReferenceForm;

namespace {
QPushButton *makeButton(QWidget *parent, const QString &caption, int x) {
  auto *button = new QPushButton(caption, parent);
  button->setGeometry(x, 0, 81, 33);
  button->setAccessibleName(caption);
  return button;
}
} // namespace

TCReferenceForm::TCReferenceForm(QWidget *owner, const QString &programFileName)
    : QWidget(owner, Qt::Window) {
  // Read first: a file that cannot be read leaves the construction before any control exists.
  const std::string text = CrossRefWindowText(
      programFileName.toStdString(),
      ReadProgramText(fileSystemPath(programFileName)));

  setWindowTitle(QStringLiteral("Cross-Reference"));
  Splitter1 = new QSplitter(Qt::Vertical, this);
  Splitter1->setHandleWidth(17);
  Splitter1->setChildrenCollapsible(false);

  // Created without a parent, like CRefText; Splitter1 takes ownership of both in addWidget below.
  Panel1 = new QWidget;
  Panel1->setMinimumHeight(33);
  CRefCloseButton = makeButton(Panel1, QStringLiteral("Close"), 8);
  CopyCRefButton = makeButton(Panel1, QStringLiteral("Copy  Selection"), 112);

  CRefText = new QPlainTextEdit;
  CRefText->setReadOnly(true);
  CRefText->setFont(windowfonts::fixedFont(13));
  CRefText->setAccessibleName(QStringLiteral("Cross-reference"));
  CRefText->setPlainText(QString::fromStdString(text));
  CRefText->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  CRefText->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  // A wrapped row of the listing would start without its number.
  CRefText->setLineWrapMode(QPlainTextEdit::NoWrap);
  const QString banner = QString::fromLatin1(kCrossRefListingBanner.data(),
                                             static_cast<int>(kCrossRefListingBanner.size()));
  // Searches from the end, so the last matching row wins. Without a match listingBanner_ stays -1
  // and the callback below treats each row as part of the word list.
  for (QTextBlock b = CRefText->document()->lastBlock(); b.isValid(); b = b.previous())
    if (b.text() == banner) {
      listingBanner_ = b.blockNumber();
      break;
    }
  // The column matters here because a word row can hold several line numbers, as in "alpha    3 ,
  // 7".
  new LineFollower(
      CRefText,
      [this](const QTextBlock &block, int column) {
        // The array is a named local so that its bytes outlive the string_view made from it.
        const QByteArray line = block.text().toUtf8();
        // The word list is ASCII: a character column is a byte column there.
        return CrossRefLineAt(std::string_view(line.constData(), static_cast<size_t>(line.size())),
                              static_cast<size_t>(column),
                              listingBanner_ >= 0 && block.blockNumber() > listingBanner_);
      },
      [this](long line) { emit LineChosen(line); });

  Splitter1->addWidget(Panel1);
  Splitter1->addWidget(CRefText);
  Splitter1->setStretchFactor(0, 0);
  Splitter1->setStretchFactor(1, 1);
  // The sizes act as proportions when they exceed the window's height. Panel1's share would shrink
  // to a pixel or two, but its minimum height holds it at 33.
  Splitter1->setSizes({33, 10000});
  // Handle 1 lies between the two widgets, so it exists only after both were added.
  Splitter1->handle(1)->setAccessibleName(QStringLiteral("Splitter"));

  auto *layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(Splitter1);

  connect(CRefCloseButton, &QPushButton::clicked, this, &TCReferenceForm::CRefCloseButtonClick);
  connect(CopyCRefButton, &QPushButton::clicked, this, &TCReferenceForm::CopyCRefButtonClick);

  toolwindow::applyDialogFont(this);
  toolwindow::makeToolWindow(this);
  toolwindow::placeWindow(this, 408, 102, 685, 480);
}

void TCReferenceForm::CRefCloseButtonClick() {
  if (CReferenceForm) CReferenceForm->close();
}

void TCReferenceForm::CopyCRefButtonClick() { CRefText->copy(); }
