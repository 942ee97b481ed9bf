#include "editor/tools/Aboutrtf.h"

#include "editor/tools/richtextview.h"
#include "editor/tools/toolwindow.h"

#include <QPushButton>
#include <QTextEdit>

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
  toolwindow::makeToolWindow(this, AboutOKButton);
  toolwindow::placeWindow(this, 295, 137, 589, 534);

  connect(AboutOKButton, &QPushButton::clicked, this, &TAboutForm::AboutOKButtonClick);
}

void TAboutForm::AboutOKButtonClick() {
  if (AboutForm) AboutForm->close();
}
