#include "editor/singleline.h"

#include <algorithm>

namespace {
bool isLineBreak(QChar c) { return c == QLatin1Char('\r') || c == QLatin1Char('\n'); }
} // namespace

QValidator::State SingleLineValidator::validate(QString &input, int &pos) const {
  // The field never holds a break, so every break in `input` came with the insertion just
  // made, and that insertion ends at the caret: what lies between the first break and the
  // caret is the inserted text's other lines. (Joining them would make a text that
  // neither line holds.)
  qsizetype first = -1, last = -1;
  for (qsizetype i = 0; i < input.size(); ++i) {
    if (!isLineBreak(input.at(i))) continue;
    if (first < 0) first = i;
    last = i;
  }
  if (first < 0) return Acceptable;
  const qsizetype end = std::max<qsizetype>(pos, last + 1);
  input.remove(first, end - first);
  pos = static_cast<int>(first);
  return Acceptable;
}
