#include "editor/windowfonts.h"

#include "platform/fonthinting.h"

#include <QFontDatabase>

namespace windowfonts {

namespace {

bool isOutlineFace(const QString &family) {
  return QFontDatabase::hasFamily(family) && QFontDatabase::isSmoothlyScalable(family);
}

// The first usable family of `candidates`, then `system` when it is an outline face of the
// wanted pitch, then the first outline face of that pitch the system has.
QString chooseFamily(const QStringList &candidates, const QString &system, bool fixed) {
  const auto usable = [fixed](const QString &family) {
    return isOutlineFace(family) && QFontDatabase::isFixedPitch(family) == fixed;
  };
  for (const QString &family : candidates)
    if (isOutlineFace(family)) return family;
  if (usable(system)) return system;
  for (const QString &family : QFontDatabase::families())
    if (usable(family) && !QFontDatabase::isPrivateFamily(family)) return family;
  return system;
}

} // namespace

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
