// Files dropped onto the main window, its pane included, open as Open would open them: of
// several, the first. Text dragged into the pane still goes in as text.
#pragma once

#include <QObject>
#include <QString>

#include <functional>

class QMimeData;
class QWidget;

class FileDrop : public QObject {
  Q_OBJECT
public:
  // Watches `window` and `paneViewport` (the pane takes drops itself: a file dragged there
  // would otherwise go in as its name). `open` gets the file's path once the drop is over.
  FileDrop(QWidget *window, QWidget *paneViewport, std::function<void(const QString &)> open);

  // The first local file that `data` offers, empty when it offers none.
  static QString firstLocalFile(const QMimeData *data);

protected:
  bool eventFilter(QObject *watched, QEvent *event) override;

private:
  std::function<void(const QString &)> open_;
};
