/*
 * Builds a fixed-size dialog around one spin box, whose range does the checking: the constructor
 * limits it to the lines that exist and line() reads the number back. OK and Cancel only set the
 * dialog's result, so a caller has to look at that first, since line() gives a number either way.
 */
#include "editor/dlgGoToLine.h"

#include "editor/tools/toolwindow.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>

TGoToLineDialog::TGoToLineDialog(QWidget *parent, int lineCount, int currentLine)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint) {
  setWindowTitle(QStringLiteral("Go to Line"));
  // Keeps the range valid for an empty text: a count of 0 becomes 1, and std::clamp below needs
  // its lower bound not above its upper one.
  lineCount = std::max(1, lineCount);
  LineLabel = new QLabel(QStringLiteral("&Line number:"), this);
  LineNumber = new QSpinBox(this);
  LineNumber->setRange(1, lineCount);
  // With 50 lines, a currentLine of 80 starts at 50 and one of 0 starts at 1.
  LineNumber->setValue(std::clamp(currentLine, 1, lineCount));
  LineNumber->setAccessibleName(QStringLiteral("Line number"));
  LineNumber->setButtonSymbols(QAbstractSpinBox::NoButtons);
  LineNumber->setMinimumWidth(LineNumber->fontMetrics().horizontalAdvance(QStringLiteral("0000000000")));
  LineLabel->setBuddy(LineNumber);
  RangeLabel = new QLabel(QStringLiteral("(1 - %1)").arg(lineCount), this);
  RangeLabel->setAccessibleName(RangeLabel->text());
  Buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  Buttons->button(QDialogButtonBox::Ok)->setAccessibleName(QStringLiteral("OK"));
  Buttons->button(QDialogButtonBox::Cancel)->setAccessibleName(QStringLiteral("Cancel"));
  connect(Buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(Buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

  auto *row = new QHBoxLayout;
  row->addWidget(LineLabel);
  row->addWidget(LineNumber, 1);
  row->addWidget(RangeLabel);
  auto *layout = new QVBoxLayout(this);
  layout->addLayout(row);
  layout->addWidget(Buttons);
  // Holds the dialog at the layout's size hint, so it follows the font applied below and cannot be
  // resized by hand.
  layout->setSizeConstraint(QLayout::SetFixedSize);

  toolwindow::applyDialogFont(this);
  LineNumber->setFocus();
  LineNumber->selectAll();
}

int TGoToLineDialog::line() const { return LineNumber->value(); }
