/*
 * Turns a file dropped on either of two watched widgets into one call of a callback. The event
 * filter accepts a drag as long as it offers a local file, and at the drop it takes the path out
 * of the event and calls back from the event loop.
 */
#include "editor/filedrop.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QTimer>
#include <QUrl>
#include <QWidget>

FileDrop::FileDrop(QWidget *window, QWidget *paneViewport, std::function<void(const QString &)> open)
    : QObject(window), open_(std::move(open)) {
  window->setAcceptDrops(true);
  window->installEventFilter(this);
  paneViewport->installEventFilter(this);
}

QString FileDrop::firstLocalFile(const QMimeData *data) {
  if (!data || !data->hasUrls()) return {};
  for (const QUrl &url : data->urls())
    if (url.isLocalFile()) return url.toLocalFile();
  return {};
}

bool FileDrop::eventFilter(QObject *watched, QEvent *event) {
  switch (event->type()) {
  case QEvent::DragEnter:
  case QEvent::DragMove: {
    auto *drag = static_cast<QDragMoveEvent *>(event);
    // Without a local file the event passes on, so the pane still takes dragged text itself.
    if (firstLocalFile(drag->mimeData()).isEmpty()) break;
    // A copy, since a move would tell the source that it may remove its original.
    drag->setDropAction(Qt::CopyAction);
    drag->accept();
    return true;
  }
  case QEvent::Drop: {
    auto *drop = static_cast<QDropEvent *>(event);
    const QString file = firstLocalFile(drop->mimeData());
    if (file.isEmpty()) break;
    drop->setDropAction(Qt::CopyAction);
    drop->accept();
    // Once the drag is over: the save-changes question must not hold the program it came from.
    QTimer::singleShot(0, this, [this, file] { open_(file); });
    return true;
  }
  default: break;
  }
  return QObject::eventFilter(watched, event);
}
