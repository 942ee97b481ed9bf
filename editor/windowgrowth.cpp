#include "editor/windowgrowth.h"

#include "core/desktopscale.h"

#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QFont>
#include <QGuiApplication>
#include <QLayout>
#include <QMainWindow>
#include <QRegularExpression>
#include <QScreen>
#include <QSplitter>
#include <QToolBar>
#include <QWidget>

#include <algorithm>

namespace windowgrowth {

namespace {

constexpr int kDesignedPanePoints = 10;

double factor_ = 1.0;
int paneStartPoints_ = kDesignedPanePoints;

double screenDpi() {
  const QScreen *screen = QGuiApplication::primaryScreen();
  return screen ? screen->logicalDotsPerInchY() : 96.0;
}

QSize scaledSize(QSize s) {
  const auto one = [](int v) { return v >= QWIDGETSIZE_MAX ? v : px(v); };
  return {one(s.width()), one(s.height())};
}

QFont scaledFont(QFont font) {
  if (font.pixelSize() > 0)
    font.setPixelSize(px(font.pixelSize()));
  else if (font.pointSizeF() > 0)
    font.setPointSizeF(font.pointSizeF() * factor_);
  return font;
}

// A control Qt's own widget places inside itself (a scroll area's viewport and bars, a
// combo box's field): that widget places it again at its new size.
bool placedByItsParent(const QWidget *w) {
  const QWidget *parent = w->parentWidget();
  if (!parent) return true;
  if (parent->layout() && parent->layout()->indexOf(const_cast<QWidget *>(w)) >= 0) return true;
  return qobject_cast<const QAbstractScrollArea *>(parent) || qobject_cast<const QComboBox *>(parent) ||
         qobject_cast<const QAbstractSpinBox *>(parent) || qobject_cast<const QSplitter *>(parent) ||
         qobject_cast<const QToolBar *>(parent) || qobject_cast<const QMainWindow *>(parent);
}

QString scaledStyleSheet(const QString &sheet) {
  static const QRegularExpression pixels(QStringLiteral("(\\d+)px"));
  QString out;
  qsizetype from = 0;
  for (const QRegularExpressionMatch &m : pixels.globalMatch(sheet)) {
    out += sheet.mid(from, m.capturedStart() - from);
    out += QString::number(px(m.captured(1).toInt())) + QStringLiteral("px");
    from = m.capturedEnd();
  }
  return out + sheet.mid(from);
}

void growOne(QWidget *w, bool isWindow) {
  // A font only where one was given: the others inherit it, or the application's, which
  // has grown already.
  if (w->testAttribute(Qt::WA_SetFont)) w->setFont(scaledFont(w->font()));
  if (!w->styleSheet().isEmpty()) w->setStyleSheet(scaledStyleSheet(w->styleSheet()));
  const QSize least = w->minimumSize(), most = w->maximumSize();
  if (most != QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX)) w->setMaximumSize(scaledSize(most));
  if (!least.isNull()) w->setMinimumSize(scaledSize(least));
  if (auto *splitter = qobject_cast<QSplitter *>(w)) splitter->setHandleWidth(px(splitter->handleWidth()));
  if (!isWindow && !placedByItsParent(w)) {
    const QRect r = w->geometry();
    w->setGeometry(px(r.x()), px(r.y()), px(r.width()), px(r.height()));
  }
}

} // namespace

void followDesktopFonts(const QFont &general, const QFont &fixed, double extraPixels) {
  const double dpi = screenDpi();
  const double generalPixels = std::max(
      desktopscale::fontPixels(general.pointSizeF(), general.pixelSize(), dpi), extraPixels);
  factor_ = desktopscale::factorFor(generalPixels);
  // The pane's size is in points, which already follow the screen's dots per inch.
  const double fixedPoints =
      fixed.pointSizeF() > 0 ? fixed.pointSizeF()
                             : desktopscale::fontPixels(-1, fixed.pixelSize(), dpi) * 72.0 / dpi;
  paneStartPoints_ = desktopscale::paneStartPoints(kDesignedPanePoints, fixedPoints);
}

double factor() { return factor_; }

int px(int designed) { return desktopscale::scaled(designed, factor_); }

int paneStartPoints() { return paneStartPoints_; }

void grow(QWidget *window) {
  if (factor_ == 1.0) return;
  // Children first: a window's own least size may depend on theirs.
  const QList<QWidget *> controls = window->findChildren<QWidget *>();
  for (QWidget *control : controls)
    if (!control->isWindow()) growOne(control, false);
  growOne(window, true);
}

} // namespace windowgrowth
