// The benchmarks' program: `lines` lines of the mix of code, comments and strings they type
// into (CR LF, about 52 bytes a line, Windows-1252 letters among them).
#pragma once

#include <QByteArray>

namespace bench {

inline QByteArray mixedProgram(int lines) {
  QByteArray text;
  text.reserve(lines * 52);
  for (int i = 0; i < lines; ++i) {
    switch (i % 4) {
    case 0: text += "    int count" + QByteArray::number(i) + " = total + 42; // a comment\r\n"; break;
    case 1: text += "    String name = \"a string with \xe9 and \x80 in it\";   \r\n"; break;
    case 2: text += "    if (count > 10) { print(name); } else { count++; }\r\n"; break;
    default: text += "    /* block */ while (x < y) { x = x + step * 2; }\r\n"; break;
    }
  }
  return text;
}

} // namespace bench
