// The editor pane: QScintilla behind the contract the rest of the editor relies on.
// Text goes in and out as Windows-1252 bytes; the widget itself holds UTF-8.
#pragma once

#include "core/commentscan.h"
#include "core/programfile.h"
#include "editor/replaceundo.h"

#include <Qsci/qsciscintilla.h>

#include <memory>
#include <string>
#include <string_view>

class QsciLexerJava;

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
  // Program file format: load keeps the file's line-break style, save writes it back.
  // Both throw FileError; save gives the identity of the file it wrote.
  void loadFromFile(const std::string &path);
  FileIdentity saveToFile(const std::string &path);
  LineBreakStyle lineBreakStyle() const { return lineBreakStyle_; }

  // The modified flag: set by every recorded change, cleared again when undo or redo
  // returns to the text at which it was last cleared. Set explicitly, only clearing it
  // (a save) can clear it again.
  bool isModifiedFlag() const;
  void setModifiedFlag(bool modified);

  // The text font size in points (the gutter keeps its own font).
  int fontSize() const { return fontPoints_; }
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
  void applyReplaceRun(ReplaceRun run);
  // An edit recorded in the undo history follows that the pane is not told of (made with
  // the widget's notifications off).
  void beforeRecordedEdit() {
    commentScan_ = {};
    history_->beforeRecordedEdit();
  }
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

signals:
  // After each change recorded in the undo history; once per grouped operation. (QScintilla's
  // textChanged is not raised: the pane watches edits through notifications of its own.)
  void OnChange();

protected:
  bool event(QEvent *e) override;
  bool viewportEvent(QEvent *e) override;
  void keyPressEvent(QKeyEvent *e) override;
  void inputMethodEvent(QInputMethodEvent *e) override;
  // Paste and drop: the offered text as it goes in.
  QByteArray fromMimeData(const QMimeData *source, bool &rectangular) const override;

private:
  class AccessibilityWatch;
  void setWholeUtf8(std::string_view utf8);
  // Bracket a programmatic replacement of the whole text, put in with SCI_APPENDTEXT between
  // them: the pane emptied and made ready for about `expectedSize` bytes, then the history
  // emptied and the modified flag kept (begin gives it, end takes it back).
  bool beginWholeText(size_t expectedSize);
  void endWholeText(bool wasModified);
  // The pane's own text, valid until the next change.
  std::string_view paneUtf8() const;
  void applySettings();
  void applyModEventMask();
  void applyColouring();
  void applyGutter();
  // Colours the lines on screen at once when the colouring from the top, done in idle time,
  // is still far above them.
  void colourScreenAhead();
  // Sizes the gutter's number column for labels of gutterDigits_ digits.
  void sizeGutterNumbers();
  // Matches gutterDigits_ to the widest label of the text.
  void fitGutter();
  void onModified(int position, int type, const char *text, int length, int token);
  // Answers undo and redo steps of Replace All runs, once Scintilla has finished the step.
  void settleReplaceUndo();
  void beginOwnEdit() override { ++programmatic_; }
  void endOwnEdit() override { --programmatic_; }
  // Raises OnChange once for the changes recorded since the last call.
  void flushChange();

  std::unique_ptr<AccessibilityWatch> accessibilityWatch_;
  std::unique_ptr<ReplaceUndo> history_;
  // Undo groups open (ChangeGroup).
  int undoGroups_ = 0;
  QsciLexerJava *lexer_ = nullptr;
  // CR LF until the first load; every load sets it.
  LineBreakStyle lineBreakStyle_ = LineBreakStyle::CrLf;
  // Set when the flag was set explicitly (Open) or the text was replaced while modified:
  // no undo can bring back the state at which it was last cleared.
  bool forcedModified_ = false;
  int fontPoints_ = 10;
  int gutterDigits_ = 4;
  // Programmatic whole-text changes in progress: they are not user changes.
  int programmatic_ = 0;
  // Nesting of events and grouped commands; OnChange is raised when the outermost ends.
  int depth_ = 0;
  bool pendingChange_ = false;
  bool flushQueued_ = false;
  bool settleQueued_ = false;
  // Where the last block-comment scan stopped, and the state there: good until the text
  // changes before it.
  struct CommentScan {
    long position = 0;
    CommentState state = CommentState::Code;
  } commentScan_;
};
