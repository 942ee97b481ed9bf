// The main window's side of the recovery copy (core/recovery/): while the pane holds changes
// that are not saved, a copy of them is kept in the recovery folder, written by a thread of
// its own about a second after a change (and at least once a second while the typing goes
// on), at once when the process is asked to end and nobody is there to answer (a signal,
// the end of the desktop session, a lost display); removed once the text is saved, and when
// the document is let go after the save-changes question (closed, or replaced by Open).
#pragma once

#include "core/document.h"
#include "core/recovery/recoveryfolder.h"
#include "core/recovery/recoverywriter.h"

#include <QObject>
#include <QTimer>

#include <functional>
#include <memory>
#include <string>

class EditorPane;
class QSessionManager;
class QWidget;

class WindowRecoveryCopy : public QObject {
  Q_OBJECT
public:
  // `programFile` gives the open program's path (empty: none; an unnamed document takes no
  // edits). `pane` is the document's pane, which this wraps (documentPane()).
  WindowRecoveryCopy(QWidget *window, EditorPane *editor, DocumentPane &pane,
                     std::function<std::string()> programFile);
  ~WindowRecoveryCopy() override;

  // The document's pane with the copy kept in step: a load (Open's, after the question) and
  // a save remove the copy.
  DocumentPane &documentPane();
  const std::string &folder() const { return folder_.path(); }

  // The document is let go after the close query: the copy goes.
  void documentLetGo();
  // The process ends without anyone to answer: no question is to be shown any more (until
  // the next change shows that the person is back).
  bool endsUnattended() const { return unattended_; }
  // Writes the copy of changes not yet written before it returns.
  void writeAtOnce();
  // The text in the pane was put there as a whole (a restored copy): it is copied at once.
  void textReplaced();

  // At a start, once the main window shows: asks about each copy that an editor no longer
  // running left, oldest first. Yes hands the copy to `restore` (false: not restored, the
  // copy stays), No keeps it for a week. The copy of a restored text is this editor's own
  // from then on.
  void offerLeftCopies(const std::function<bool(const RecoveryCopy &)> &restore);

  // Copies are kept (true, at start) or not at all: for measuring what they cost.
  void setEnabled(bool enabled);
  // Waits until the copy handed over last is on disk (for tests).
  void waitUntilWritten() { writer_->waitUntilIdle(); }

  // How soon after a change the copy is written, in milliseconds.
  static constexpr int kWriteDelay = 700;

private:
  class RecoveringPane;
  void changed();
  void writeSoon();
  void forget();
  RecoverySnapshot snapshot() const;
  void reportFailure(int error, const std::string &failed);
  void sessionEnds(QSessionManager &manager);

  QWidget *window_;
  EditorPane *editor_;
  std::function<std::string()> programFile_;
  std::unique_ptr<RecoveringPane> pane_;
  RecoveryFolder folder_;
  std::unique_ptr<RecoveryWriter> writer_;
  QTimer timer_;
  bool enabled_ = true;
  // Changes not yet handed to the writer; a copy handed over (written or being written).
  bool pending_ = false;
  bool held_ = false;
  bool unattended_ = false;
};
