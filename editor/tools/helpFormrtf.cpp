/*
 * Builds a help window from a rich text document: a splitter with a strip of buttons above a text
 * view. The constructor reads the document, creates the controls, places the window and only then
 * divides the splitter's height. Closing goes through the global HelpForm, which the constructor
 * leaves for its caller to set, while copying acts on this window's own text.
 */
#include "editor/tools/helpFormrtf.h"

#include "editor/tools/richtextview.h"
#include "editor/tools/toolwindow.h"

#include <QPushButton>
#include <QSplitter>
#include <QTextEdit>
#include <QVBoxLayout>

QPointer<THelpForm> HelpForm;

THelpForm::THelpForm(QWidget *owner, const QString &documentPath) : QWidget(owner, Qt::Window) {
  // Read first: a document that cannot be read leaves before anything is built.
  const rtf::Document document = readViewerDocument(documentPath);

  setObjectName(QStringLiteral("HelpForm"));
  setWindowTitle(QStringLiteral("Editor Help"));

  Splitter1 = new QSplitter(Qt::Vertical, this);
  Splitter1->setObjectName(QStringLiteral("Splitter1"));
  Splitter1->setHandleWidth(8);
  Splitter1->setChildrenCollapsible(false);

  Panel1 = new QWidget(Splitter1);
  Panel1->setObjectName(QStringLiteral("Panel1"));
  Panel1->setMinimumHeight(25); // the buttons stay whole
  Button1 = new QPushButton(QStringLiteral("Close"), Panel1);
  Button1->setObjectName(QStringLiteral("Button1"));
  Button1->setAccessibleName(QStringLiteral("Close"));
  Button1->setGeometry(8, 0, 81, 25);
  CopyHelpButton = new QPushButton(QStringLiteral("Copy Selection"), Panel1);
  CopyHelpButton->setObjectName(QStringLiteral("CopyHelpButton"));
  CopyHelpButton->setAccessibleName(QStringLiteral("Copy Selection"));
  CopyHelpButton->setGeometry(104, 0, 81, 25);

  HelpText = new QTextEdit(Splitter1);
  HelpText->setObjectName(QStringLiteral("HelpText"));
  HelpText->setAccessibleName(QStringLiteral("Editor Help"));
  setUpViewerText(HelpText);
  showViewerDocument(HelpText, document);

  // Both widgets are already children of the splitter; addWidget moves each to the end in turn,
  // which fixes the buttons at index 0 and the text at index 1.
  Splitter1->addWidget(Panel1);
  Splitter1->addWidget(HelpText);
  // Only the text gets a stretch factor, so it takes the extra height when the window grows.
  Splitter1->setStretchFactor(1, 1);

  auto *layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(Splitter1);

  toolwindow::applyDialogFont(this);
  toolwindow::makeToolWindow(this);
  toolwindow::placeWindow(this, 206, 189, 705, 487);
  // Has to follow placeWindow because it uses the window's height: at 480, the text gets 480 - 33
  // - 8 = 439.
  Splitter1->setSizes({33, height() - 33 - Splitter1->handleWidth()});

  connect(Button1, &QPushButton::clicked, this, &THelpForm::Button1Click);
  connect(CopyHelpButton, &QPushButton::clicked, this, &THelpForm::CopyHelpButtonClick);
}

void THelpForm::Button1Click() {
  if (HelpForm) HelpForm->close();
}

// With nothing selected, copy leaves the clipboard as it was.
void THelpForm::CopyHelpButtonClick() { HelpText->copy(); }
