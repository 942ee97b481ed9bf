#include "editor/recoverycopyadapter.h"

#include "core/documenttexts.h"
#include "editor/editorpane.h"
#include "editor/errordisplay.h"
#include "platform/endsignals.h"
#include "platform/environment.h"
#include "platform/files.h"
#include "editor/messagebox.h"
#include "platform/processes.h"

#include <QGuiApplication>
#include <QMetaObject>
#include <QSessionManager>

#include <chrono>
#include <cstdlib>

namespace {

std::int64_t nowNanoseconds() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(
             std::chrono::system_clock::now().time_since_epoch())
      .count();
}

// A process ended by exit() (Qt's display connection when the display is lost) writes the
// copy on its way out; the copy of the window that lives.
WindowRecoveryCopy *living = nullptr;

void writeOnExit() {
  if (living) living->writeAtOnce();
}

// One message per start, however many writes fail.
bool failureShown = false;

} // namespace

class WindowRecoveryCopy::RecoveringPane : public DocumentPane {
public:
  RecoveringPane(DocumentPane &pane, WindowRecoveryCopy &copy) : pane_(pane), copy_(copy) {}
  void clear() override { pane_.clear(); }
  void load(const std::string &path) override {
    pane_.load(path);
    // Open asked first: the text it replaces was saved or given up.
    copy_.forget();
  }
  std::string fileBytes() const override { return pane_.fileBytes(); }
  bool isModified() const override { return pane_.isModified(); }
  void setModified(bool modified) override {
    pane_.setModified(modified);
    // Cleared once the text is saved (and when the document is reset): nothing is unsaved.
    if (!modified) copy_.forget();
  }

private:
  DocumentPane &pane_;
  WindowRecoveryCopy &copy_;
};

WindowRecoveryCopy::WindowRecoveryCopy(QWidget *window, EditorPane *editor, DocumentPane &pane,
                                       std::function<std::string()> programFile)
    : QObject(window), window_(window), editor_(editor), programFile_(std::move(programFile)),
      pane_(std::make_unique<RecoveringPane>(pane, *this)),
      folder_(recoveryFolderPath(userStateFolder()),
              CopyOwner{currentProcess().id, currentProcess().started}) {
  writer_ = std::make_unique<RecoveryWriter>(
      folder_,
      [this](int error, const std::string &failed) {
        QMetaObject::invokeMethod(
            this, [this, error, failed] { reportFailure(error, failed); }, Qt::QueuedConnection);
      },
      nowNanoseconds);
  timer_.setSingleShot(true);
  timer_.setInterval(kWriteDelay);
  connect(&timer_, &QTimer::timeout, this, &WindowRecoveryCopy::writeSoon);
  connect(editor_, &EditorPane::OnChange, this, &WindowRecoveryCopy::changed);

  connect(EndSignals::instance(), &EndSignals::endRequested, this, [this](int request) {
    writeAtOnce();
    EndSignals::endAsRequested(request);
  });
  if (auto *app = qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
    connect(app, &QGuiApplication::commitDataRequest, this, &WindowRecoveryCopy::sessionEnds,
            Qt::DirectConnection);
  static const bool exitHook = std::atexit(writeOnExit) == 0;
  (void)exitHook;
  living = this;
}

WindowRecoveryCopy::~WindowRecoveryCopy() {
  if (living == this) living = nullptr;
}

DocumentPane &WindowRecoveryCopy::documentPane() { return *pane_; }

void WindowRecoveryCopy::changed() {
  unattended_ = false;
  if (!enabled_ || programFile_().empty()) return;
  pending_ = true;
  // Not restarted by later changes: during steady typing a copy goes out every interval.
  if (!timer_.isActive()) timer_.start();
}

RecoverySnapshot WindowRecoveryCopy::snapshot() const {
  RecoverySnapshot s;
  s.programPath = programFile_();
  s.style = editor_->lineBreakStyle();
  // A text range is copied from either side of Scintilla's gap where it lies: asking for the
  // whole text as one piece would move the gap, and the next key would move it back.
  const long length = editor_->SendScintilla(EditorPane::SCI_GETLENGTH);
  // Room for the NUL that Scintilla writes after the range.
  s.utf8 = writer_->buffer(static_cast<size_t>(length) + 1, &s.capacity);
  s.size = static_cast<size_t>(length);
  editor_->SendScintilla(EditorPane::SCI_GETTEXTRANGE, 0L, length, s.utf8.get());
  return s;
}

void WindowRecoveryCopy::writeSoon() {
  if (!pending_ || !enabled_) return;
  pending_ = false;
  held_ = true;
  writer_->post(snapshot());
}

void WindowRecoveryCopy::writeAtOnce() {
  timer_.stop();
  if (!enabled_ || (!pending_ && !held_) || programFile_().empty()) return;
  pending_ = false;
  held_ = true;
  writer_->writeNow(snapshot());
}

void WindowRecoveryCopy::textReplaced() {
  changed();
  writeAtOnce();
}

void WindowRecoveryCopy::forget() {
  timer_.stop();
  pending_ = false;
  held_ = false;
  writer_->remove();
}

void WindowRecoveryCopy::documentLetGo() { forget(); }

void WindowRecoveryCopy::sessionEnds(QSessionManager &) {
  writeAtOnce();
  unattended_ = true;
}

void WindowRecoveryCopy::setEnabled(bool enabled) {
  enabled_ = enabled;
  if (!enabled) forget();
}

void WindowRecoveryCopy::reportFailure(int error, const std::string &failed) {
  if (failureShown) return;
  failureShown = true;
  showErrorMessage(window_, QString::fromStdString(
                                recoveryFolderFailureText(failed, systemErrorText(error))));
}

void WindowRecoveryCopy::offerLeftCopies(const std::function<bool(const RecoveryCopy &)> &restore) {
  const std::int64_t now = nowNanoseconds() / 1000000000;
  const std::vector<LeftCopy> left = folder_.leftCopies(now, [](const CopyOwner &owner) {
    return processRunning(ProcessStamp{owner.process, owner.started});
  });
  for (const LeftCopy &found : left) {
    const std::string question = restoreQuestion(
        found.copy.programPath, localWallTime(found.copy.writtenAt), found.fileChangedSince);
    if (!msgbox::askYesNoYesDefault(window_, QString::fromStdString(question))) {
      folder_.declineLeft(found.entry, now);
      continue;
    }
    if (!restore(found.copy)) continue;
    // The text is in this editor's own copy before the old one goes.
    textReplaced();
    folder_.removeLeft(found.entry);
  }
}
