// Shared looks of the tool windows.
#pragma once

#include <QAccessible>
#include <QAccessibleWidget>
#include <QFont>
#include <QKeySequence>
#include <QShortcut>
#include <QString>
#include <QStringList>
#include <QWidget>

namespace toolwindow {

// A font by family name and character height in pixels.
inline QFont pixelFont(const QString &family, int pixels) {
  QFont font(family);
  font.setPixelSize(pixels);
  return font;
}

// The default dialog font of the windows (MS Sans Serif, 11-pixel characters). Where it is
// missing, Liberation Sans, whose widths are close to it: the wider default sans font would
// clip the captions of the designed button sizes.
inline QFont dialogFont() {
  QFont font = pixelFont(QStringLiteral("MS Sans Serif"), 11);
  font.setFamilies({QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans")});
  return font;
}

// Gives the window and each of its controls the dialog font, but for controls that carry a
// font of their own (a text field in Courier New). Call it once the controls exist. Set on
// each control, not only inherited: a style sheet or a per-class font of the platform would
// otherwise give check boxes, radio buttons and group titles another size.
inline void applyDialogFont(QWidget *window) {
  const QFont font = dialogFont();
  window->setFont(font);
  for (QWidget *control : window->findChildren<QWidget *>())
    if (!control->testAttribute(Qt::WA_SetFont)) control->setFont(font);
}

// Screen readers see the tool windows and viewers as windows (a frame), not as plain panes.
inline QAccessibleInterface *toolWindowAccessible(const QString &className, QObject *object) {
  static const QStringList kinds = {
      QStringLiteral("TLinesContForm"), QStringLiteral("TBracketsReferenceForm"),
      QStringLiteral("TCReferenceForm"), QStringLiteral("THelpForm"), QStringLiteral("TAboutForm")};
  if (!object || !object->isWidgetType() || !kinds.contains(className)) return nullptr;
  return new QAccessibleWidget(static_cast<QWidget *>(object), QAccessible::Window);
}

// The behaviour every tool window and viewer shares: the window role for screen readers,
// and Escape that closes the window it is pressed in. (The Close button follows its own
// rule and closes the window of its kind opened last, which may be another one.)
inline void makeToolWindow(QWidget *window) {
  static const bool installed = [] {
    QAccessible::installFactory(toolWindowAccessible);
    return true;
  }();
  (void)installed;
  auto *escape = new QShortcut(QKeySequence(Qt::Key_Escape), window);
  escape->setContext(Qt::WindowShortcut);
  QObject::connect(escape, &QShortcut::activated, window, &QWidget::close);
}

// Places a tool window at (x, y) with the given outer size. The controls are laid out for
// the client area of a Windows frame of that size (8-pixel borders, 30-pixel caption), so
// the client area gets that size whatever frame the desktop draws.
inline void placeWindow(QWidget *window, int x, int y, int outerWidth, int outerHeight) {
  window->resize(outerWidth - 16, outerHeight - 38);
  window->move(x, y);
}

} // namespace toolwindow
