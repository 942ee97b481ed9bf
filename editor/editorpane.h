// The editor pane: QScintilla behind the contract the rest of the editor relies on.
// Text goes in and out as Windows-1252 bytes; the widget itself holds UTF-8.
#pragma once

#include "core/bracketmatch.h"
#include "core/panelimit.h"
#include "core/programfile.h"
#include "editor/panecaret.h"
#include "editor/replaceundo.h"

#include <Qsci/qsciscintilla.h>

#include <memory>
#include <string>
#include <string_view>

class PaneAccessibilityWatch;
class PaneBrackets;
class PaneColouring;
class PaneGutter;

class EditorPane : public QsciScintilla, private ReplaceUndo::Host {
  Q_OBJECT
public:
  explicit EditorPane(QWidget *parent = nullptr);
  ~EditorPane() override;

  // The line list. Replacing, loading or clearing the whole text raises no OnChange,
  // empties the undo history and leaves the modified flag as it was.
  void clearLines();
  void setWholeText(const std::string &bytes);
  // The whole text as Windows-1252 bytes, lines separated by LF; NUL bytes included.
  std::string wholeText() const;
  // Program file format: load keeps the file's line-break style (documentpaneadapter.h
  // reads the file; throws FileError), and the file's bytes are the text in that style.
  void loadFromFile(const std::string &path);
  std::string fileBytes() const;
  LineBreakStyle lineBreakStyle() const { return lineBreakStyle_; }
  void setLineBreakStyle(LineBreakStyle style) { lineBreakStyle_ = style; }

  // Bracket a programmatic replacement of the whole text, put in with SCI_APPENDTEXT between
  // them: the pane emptied and made ready for about `expectedSize` bytes, then the history
  // emptied and the modified flag kept (begin gives it, end takes it back).
  bool beginWholeText(size_t expectedSize);
  void endWholeText(bool wasModified);
  // Between them: the pane's buffers made ready for about `expectedSize` bytes in all.
  void reserveText(size_t expectedSize);
  // The pane's own text, valid until the next change.
  std::string_view paneUtf8() const;

  // The modified flag: set by every recorded change, cleared again when undo or redo
  // returns to the text at which it was last cleared. Set explicitly, only clearing it
  // (a save) can clear it again.
  bool isModifiedFlag() const;
  void setModifiedFlag(bool modified);

  // The text font size in points (the gutter keeps its own font).
  int fontSize() const { return fontPoints_; }

  // The most text the pane holds, in its UTF-8 bytes (core/panelimit.h): a file larger is
  // not loaded, and a paste, a drop, a key or a Replace All that would grow the text past it
  // is refused with a message, the text unchanged. Settable for tests.
  std::size_t maxBytes() const { return maxBytes_; }
  void setMaxBytes(std::size_t bytes) { maxBytes_ = bytes; }
  void setFontSize(int points);

  void cutSelection();
  void copySelection();
  void pasteClipboard();
  void undoLast();
  void redoLast();
  // The widget's own undo and redo (its keys and context menu come here too).
  void undo() override;
  void redo() override;

  // Makes the replacements of a Replace All run at once, each an undo step of its own (see
  // replaceundo.h); raises no OnChange. Only while no ChangeGroup is open.
  bool canTakeReplaceRun() const { return undoGroups_ == 0; }
  // Gives how many of the run's replacements were made (see ReplaceUndo::apply): none when
  // they would take the text past maxBytes().
  std::size_t applyReplaceRun(ReplaceRun run, const ReplaceProgress &progress = {});
  // An edit recorded in the undo history follows that the pane is not told of (made with
  // the widget's notifications off).
  void beforeRecordedEdit();
  // The bytes the history of Replace All runs keeps.
  std::size_t replaceHistoryBytes() const { return history_->keptBytes(); }

  // Groups the edits made while it lives into one undo step and one OnChange, raised when
  // it ends (for commands such as a replace that edit the pane directly).
  class ChangeGroup {
  public:
    explicit ChangeGroup(EditorPane *pane);
    ~ChangeGroup();
    ChangeGroup(const ChangeGroup &) = delete;
    ChangeGroup &operator=(const ChangeGroup &) = delete;

  private:
    EditorPane *pane_;
  };

  // Writes the labels of the lines on screen into the gutter, four digits at least, and
  // widens the gutter when the text has lines whose labels need more (done on every update
  // of the view; public so that a test or a benchmark can force it).
  void labelVisibleLines();
  // The gutter label of a line (0-based), as shown.
  QString gutterLabel(int line) const;

  // Where the caret is (from 1, the column as shown) and what the bracket highlight shows.
  CaretPlace caretPlace() { return caret_.place(); }
  BracketHighlight bracketHighlight() const;

signals:
  // The caret, the selection, the text or the modified flag may have changed: what a status
  // text shows is to be shown anew.
  void StatusChanged();
  // After each change recorded in the undo history; once per grouped operation. (QScintilla's
  // textChanged is not raised: the pane watches edits through notifications of its own.)
  void OnChange();

protected:
  bool event(QEvent *e) override;
  bool viewportEvent(QEvent *e) override;
  void keyPressEvent(QKeyEvent *e) override;
  void inputMethodEvent(QInputMethodEvent *e) override;
  // A palette change (a dark desktop scheme chosen while the editor runs) recolours the pane.
  void changeEvent(QEvent *e) override;
  // Paste and drop: the offered text as it goes in.
  QByteArray fromMimeData(const QMimeData *source, bool &rectangular) const override;
  // Paste and drop take nothing, and leave the selection, when the text would not fit.
  bool canInsertFromMimeData(const QMimeData *source) const override;

private:
  void setWholeUtf8(std::string_view utf8);
  void applySettings();
  void applyModEventMask();
  void onModified(int position, int type, const char *text, int length, int token);
  // Answers undo and redo steps of Replace All runs, once Scintilla has finished the step.
  void settleReplaceUndo();
  void beginOwnEdit() override;
  void endOwnEdit() override;
  // Raises OnChange once for the changes recorded since the last call.
  void flushChange();
  // Brings the bracket highlight and the status text up to date with the caret, when it
  // moved, the text changed in size or the modified flag changed (`always`: in any case).
  void followCaret(bool always);

  std::unique_ptr<PaneAccessibilityWatch> accessibilityWatch_;
  std::unique_ptr<ReplaceUndo> history_;
  std::unique_ptr<PaneColouring> colouring_;
  std::unique_ptr<PaneGutter> gutter_;
  std::unique_ptr<PaneBrackets> brackets_;
  PaneCaret caret_{*this};
  // Undo groups open (ChangeGroup).
  int undoGroups_ = 0;
  // CR LF until the first load; every load sets it.
  LineBreakStyle lineBreakStyle_ = LineBreakStyle::CrLf;
  // Set when the flag was set explicitly (Open) or the text was replaced while modified:
  // no undo can bring back the state at which it was last cleared.
  bool forcedModified_ = false;
  int fontPoints_ = 10;  // at start the desktop's fixed-width size where larger (windowgrowth)
  std::size_t maxBytes_ = kMaxPaneBytes;
  // Whether `added` bytes more fit; when not, the person is told (once the event at hand is
  // done) unless `quietly`.
  bool hasRoomFor(std::size_t added, bool quietly = false) const;
  mutable bool refusalQueued_ = false;
  // Programmatic whole-text changes in progress: they are not user changes.
  int programmatic_ = 0;
  // Edits of the Replace All history in progress (they tell assistive technology themselves).
  int ownEdits_ = 0;
  // Nesting of events and grouped commands; OnChange is raised when the outermost ends.
  int depth_ = 0;
  bool pendingChange_ = false;
  bool flushQueued_ = false;
  bool settleQueued_ = false;
  struct CaretMark {
    long caret = 0;
    long anchor = 0;
    long virtualSpace = 0;
    long length = 0;
    bool modified = false;
    friend bool operator==(const CaretMark &, const CaretMark &) = default;
  } caretMark_;
};
