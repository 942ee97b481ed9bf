// Single-line text fields: of a text with line breaks that arrives by paste or drop, the
// first line is kept.
#pragma once

#include <QValidator>

class SingleLineValidator : public QValidator {
  Q_OBJECT
public:
  using QValidator::QValidator;
  // Keeps the text up to the first line break (CR or LF) and the text after the caret,
  // which is where an insertion ends: of a pasted "foo\nbar" only "foo" stays, with the
  // caret after it. Always acceptable.
  State validate(QString &input, int &pos) const override;
};
