// Shared looks of the tool windows.
#pragma once

#include "editor/partnames.h"
#include "editor/screenfit.h"
#include "editor/windowfonts.h"
#include "editor/windowgrowth.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QKeySequence>
#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QRect>
#include <QShortcut>
#include <QString>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStringList>
#include <QWidget>

#include <algorithm>

namespace toolwindow {

// The width a push button needs for its caption: the style draws it inside the button's
// contents rectangle (within the frame, the default button's indicator and, with a visual
// theme, the theme's margins, which grow with the scale) and clips it there.
inline int captionWidth(const QPushButton *button) {
  QStyleOptionButton option;
  option.initFrom(button);
  option.text = button->text();
  if (button->autoDefault()) option.features |= QStyleOptionButton::AutoDefaultButton;
  if (button->isDefault()) option.features |= QStyleOptionButton::DefaultButton;
  const QRect contents =
      button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
  const int inset = option.rect.width() - contents.width();
  return button->fontMetrics().horizontalAdvance(QString(button->text()).remove(QLatin1Char('&'))) +
         inset;
}

// Gives the window and each of its controls the dialog font, but for controls that carry a
// font of their own (a text field in Courier New). Call it once the controls exist. Set on
// each control, not only inherited: a style sheet or a per-class font of the platform would
// otherwise give check boxes, radio buttons and group titles another size.
// Then widens each caption (label, button, check box) placed by hand that its text does not
// fit in that font: the designed sizes were drawn for MS Sans Serif, and the faces that stand
// in for it are a few pixels wider. A label or box grows to the right, where its text runs;
// a push button on both sides, around its centred caption.
// On a desktop with a larger font, the window grows first (windowgrowth::grow), then the
// captions are measured in the grown font.
inline void applyDialogFont(QWidget *window) {
  const QFont font = windowfonts::dialogFont();
  window->setFont(font);
  for (QWidget *control : window->findChildren<QWidget *>())
    if (!control->testAttribute(Qt::WA_SetFont)) control->setFont(font);
  windowgrowth::grow(window);
  for (QWidget *control : window->findChildren<QWidget *>()) {
    const bool placedByHand =
        !control->parentWidget() || !control->parentWidget()->layout() ||
        control->parentWidget()->layout()->indexOf(control) < 0;
    if (!placedByHand || !(qobject_cast<QLabel *>(control) || qobject_cast<QAbstractButton *>(control)))
      continue;
    auto *button = qobject_cast<QPushButton *>(control);
    // A push button's size hint has a minimum width of the style's: only its caption counts.
    const int needed = button ? captionWidth(button) : control->sizeHint().width();
    const int missing = needed - control->width();
    if (missing <= 0) continue;
    QRect r = control->geometry();
    if (button) r.moveLeft(std::max(0, r.left() - (missing + 1) / 2));
    r.setWidth(r.width() + missing);
    control->setGeometry(r);
  }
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
// Escape that closes the window it is pressed in, and a window freed once it is closed: no
// command shows a closed one again, and a report of a large program holds tens of megabytes.
// (The Close button follows its own rule and closes the window of its kind opened last,
// which may be another one; the reference to a freed one is empty, and such a Close does
// nothing, as it does on a window already closed.)
inline void makeToolWindow(QWidget *window) {
  static const bool installed = [] {
    QAccessible::installFactory(toolWindowAccessible);
    return true;
  }();
  (void)installed;
  window->setAttribute(Qt::WA_DeleteOnClose);
  nameWindowParts(window);
  auto *escape = new QShortcut(QKeySequence(Qt::Key_Escape), window);
  escape->setContext(Qt::WindowShortcut);
  QObject::connect(escape, &QShortcut::activated, window, &QWidget::close);
}

// Places a tool window at (x, y) with the given outer size. The controls are laid out for
// the client area of a Windows frame of that size (8-pixel borders, 30-pixel caption), so
// the client area gets that size whatever frame the desktop draws; grown with the desktop's
// font. On a small screen, or at a large scale, the window is shrunk and moved to fit the
// screen.
inline void placeWindow(QWidget *window, int x, int y, int outerWidth, int outerHeight) {
  window->resize(windowgrowth::px(outerWidth - 16), windowgrowth::px(outerHeight - 38));
  window->move(x, y);
  fitToScreen(window);
}

} // namespace toolwindow
