#include "editor/tools/Aboutrtf.h"

#include "editor/tools/richtextview.h"
#include "editor/tools/toolwindow.h"

#include <QPushButton>
#include <QTextEdit>

#include <algorithm>

QPointer<TAboutForm> AboutForm;

TAboutForm::TAboutForm(QWidget *owner, const QString &documentPath) : QWidget(owner, Qt::Window) {
  // Read first: a document that cannot be read leaves before anything is built.
  const rtf::Document document = readViewerDocument(documentPath);

  setObjectName(QStringLiteral("AboutForm"));
  setWindowTitle(QStringLiteral("About IXO"));

  AboutText = new QTextEdit(this);
  AboutText->setObjectName(QStringLiteral("AboutText"));
  AboutText->setAccessibleName(QStringLiteral("About IXO"));
  AboutText->setGeometry(0, 0, 577, 417);
  setUpViewerText(AboutText);
  showViewerDocument(AboutText, document);

  AboutOKButton = new QPushButton(QStringLiteral("Close"), this);
  AboutOKButton->setObjectName(QStringLiteral("AboutOKButton"));
  AboutOKButton->setAccessibleName(QStringLiteral("Close"));
  AboutOKButton->setGeometry(216, 448, 81, 33);

  toolwindow::applyDialogFont(this);
  toolwindow::makeToolWindow(this);
  toolwindow::placeWindow(this, 295, 137, 589, 534);
  // The text's designed 577 pixels assume a thinner frame than the 8-pixel one the client
  // area is reckoned with: it takes no more than the client width, so its scroll bar shows
  // whole.
  AboutText->resize(std::min(AboutText->width(), width()), AboutText->height());

  connect(AboutOKButton, &QPushButton::clicked, this, &TAboutForm::AboutOKButtonClick);
}

void TAboutForm::AboutOKButtonClick() {
  if (AboutForm) AboutForm->close();
}
