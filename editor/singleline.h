// Single-line text fields: a line break that arrives by paste or drop is dropped.
#pragma once

#include <QValidator>

class SingleLineValidator : public QValidator {
  Q_OBJECT
public:
  using QValidator::QValidator;
  // Removes every CR and LF, keeping the caret after the same text; always acceptable.
  State validate(QString &input, int &pos) const override;
};
