#include "editor/singleline.h"

QValidator::State SingleLineValidator::validate(QString &input, int &pos) const {
  QString kept;
  kept.reserve(input.size());
  int caret = pos;
  for (qsizetype i = 0; i < input.size(); ++i) {
    const QChar c = input.at(i);
    if (c == QLatin1Char('\r') || c == QLatin1Char('\n')) {
      if (i < pos) --caret;
      continue;
    }
    kept += c;
  }
  input = kept;
  pos = caret;
  return Acceptable;
}
