/*
 * Picks installed font families and builds pixel-sized QFont objects from them. A listed name
 * counts only when the font database has it and can scale it smoothly. The sans-serif, serif and
 * dialog families are looked up once and kept in function statics, while the fixed family is
 * searched for on each call, since its candidates come from the caller. The lookups need Qt's font
 * database, so the GUI application object must exist first.
 */
#include "editor/windowfonts.h"

#include "platform/fonthinting.h"

#include <QFontDatabase>

namespace windowfonts {

namespace {

bool isOutlineFace(const QString &family) {
  return QFontDatabase::hasFamily(family) && QFontDatabase::isSmoothlyScalable(family);
}

// The first of `candidates` the system has as an outline face; empty when none.
QString firstOutlineFace(const QStringList &candidates) {
  for (const QString &family : candidates)
    if (isOutlineFace(family)) return family;
  return {};
}

// The first usable family of `candidates`, then `system` when it is an outline face of the
// wanted pitch, then the first outline face of that pitch the system has.
QString chooseFamily(const QStringList &candidates, const QString &system, bool fixed) {
  const auto usable = [fixed](const QString &family) {
    return isOutlineFace(family) && QFontDatabase::isFixedPitch(family) == fixed;
  };
  // A listed candidate is taken without a pitch check; `fixed` limits only the system family and
  // the search below.
  if (QString family = firstOutlineFace(candidates); !family.isEmpty()) return family;
  if (usable(system)) return system;
  for (const QString &family : QFontDatabase::families())
    if (usable(family) && !QFontDatabase::isPrivateFamily(family)) return family;
  // With no match at all the system family goes back although it failed the test, so the caller
  // still has a name to build a font from.
  return system;
}

} // namespace

QString sansSerifFamily() {
  // The first answer is kept for the life of the process, an empty one too.
  static const QString family = firstOutlineFace(
      {QStringLiteral("Arial"), QStringLiteral("Liberation Sans"),
       QStringLiteral("Microsoft Sans Serif"), QStringLiteral("Tahoma"), QStringLiteral("Segoe UI"),
       QStringLiteral("Verdana"), QStringLiteral("DejaVu Sans"), QStringLiteral("Helvetica")});
  return family;
}

QString serifFamily() {
  static const QString family = firstOutlineFace(
      {QStringLiteral("Times New Roman"), QStringLiteral("Liberation Serif"),
       QStringLiteral("Georgia"), QStringLiteral("Cambria"), QStringLiteral("DejaVu Serif"),
       QStringLiteral("Times")});
  return family;
}

QFont dialogFont(int pixels) {
  static const QString family = chooseFamily(
      {QStringLiteral("Microsoft Sans Serif"), QStringLiteral("Liberation Sans")},
      QFontDatabase::systemFont(QFontDatabase::GeneralFont).family(), false);
  QFont font(family);
  font.setStyleHint(QFont::SansSerif);
  font.setHintingPreference(windowFontHinting());
  font.setPixelSize(pixels);
  return font;
}

QString fixedFamily(const QStringList &candidates) {
  return chooseFamily(candidates, QFontDatabase::systemFont(QFontDatabase::FixedFont).family(),
                      true);
}

QFont fixedFont(int pixels, const QStringList &candidates) {
  QFont font(fixedFamily(candidates));
  font.setStyleHint(QFont::Monospace);
  font.setFixedPitch(true);
  font.setHintingPreference(windowFontHinting());
  font.setPixelSize(pixels);
  return font;
}

} // namespace windowfonts
