// The fonts of the windows. Every face chosen here is a scalable outline face: a bitmap face
// (MS Sans Serif on Windows and in wine) draws only at the sizes it was made for, and at
// others Windows leaves glyphs out ("No  XO program" for "No IXO program !").
#pragma once

#include <QFont>
#include <QStringList>

namespace windowfonts {

// The window and dialog font, `pixels` high: Microsoft Sans Serif (the outline face Windows
// itself uses in place of MS Sans Serif), Liberation Sans (its metric twin on Linux), else
// the system's message font; else any outline sans-serif face.
QFont dialogFont(int pixels = 11);

// A fixed-pitch font, `pixels` high: the first of `candidates` the system has as an outline
// face, else the system's fixed font, else any outline fixed-pitch face. It carries the
// monospace style hint, so whatever the system substitutes for it is fixed-pitch too.
QFont fixedFont(int pixels, const QStringList &candidates = {QStringLiteral("Courier New"),
                                                            QStringLiteral("Liberation Mono")});

// The family fixedFont chooses (the editor pane sizes its font in points).
QString fixedFamily(const QStringList &candidates = {QStringLiteral("Courier New"),
                                                     QStringLiteral("Liberation Mono")});

// Outline faces of a kind, for text that names a face the system lacks (a document's Arial
// where Windows or wine has none): a sans-serif and a serif one the system has, or an empty
// text when it has none that is known to be of the kind.
QString sansSerifFamily();
QString serifFamily();

} // namespace windowfonts
