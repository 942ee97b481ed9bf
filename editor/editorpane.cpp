#include "editor/editorpane.h"

#include "core/codepage.h"
#include "core/panelimit.h"
#include "core/editkeys.h"
#include "core/plaintext.h"
#include "core/programfile.h"
#include "editor/documentpaneadapter.h"
#include "editor/heldkeys.h"
#include "editor/messagebox.h"
#include "editor/paneaccessibility.h"
#include "editor/panebrackets.h"
#include "editor/panecolouring.h"
#include "editor/panegutter.h"
#include "editor/windowgrowth.h"
#include "platform/files.h"

#include <Qsci/qscicommand.h>
#include <Qsci/qscicommandset.h>

#include <QApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QMetaObject>
#include <QPalette>
#include <QScrollBar>
#include <QToolTip>

#include <algorithm>
#include <cstdint>
#include <string_view>
#include <utility>

namespace {
constexpr size_t kEditRoom = 1 << 20;  // bytes of typing a loaded text takes without a copy
} // namespace

EditorPane::EditorPane(QWidget *parent) : QsciScintilla(withPaneAccessible(parent)) {
  accessibilityWatch_ =
      std::make_unique<PaneAccessibilityWatch>(this, [this] { applyModEventMask(); });
  history_ = std::make_unique<ReplaceUndo>(*this, static_cast<ReplaceUndo::Host &>(*this));
  applySettings();
  fontPoints_ = windowgrowth::paneStartPoints();
  colouring_ = std::make_unique<PaneColouring>(*this, fontPoints_);
  gutter_ = std::make_unique<PaneGutter>(*this);
  gutter_->apply();
  brackets_ = std::make_unique<PaneBrackets>(*this, *colouring_);
  applyModEventMask();
  connect(this, &QsciScintillaBase::SCN_MODIFIED, this,
          [this](int position, int type, const char *text, int length, int, int, int, int,
                 int token, int) { onModified(position, type, text, length, token); });
  connect(this, &QsciScintillaBase::SCN_UPDATEUI, this, [this](int updated) {
    colouring_->colourScreenAhead();
    gutter_->labelVisibleLines();
    if (updated & (SC_UPDATE_CONTENT | SC_UPDATE_SELECTION)) followCaret(true);
  });
  // The scroll hint: the top line while the scroll bar is dragged.
  connect(verticalScrollBar(), &QScrollBar::sliderMoved, this, [this](int) {
    const int top = static_cast<int>(SendScintilla(SCI_GETFIRSTVISIBLELINE)) + 1;
    QToolTip::showText(QCursor::pos(), QStringLiteral("Top Line: %1").arg(top), verticalScrollBar());
  });
}

void EditorPane::applySettings() {
  setUtf8(true);
  setEolMode(QsciScintilla::EolUnix);
  SendScintilla(SCI_SETPASTECONVERTENDINGS, 1);
  // Tabs: four columns, the Tab key puts in blanks; Backspace in the indentation unindents.
  setTabWidth(4);
  setIndentationsUseTabs(false);
  setTabIndents(true);
  setBackspaceUnindents(true);
  setAutoIndent(true);
  // No annotations (the pane has none): shown, Scintilla fits the height of every line put in
  // to its annotation, a walk over each line of a large program as it is read.
  setAnnotationDisplay(QsciScintilla::AnnotationHidden);
  // The caret may go past the end of a line.
  SendScintilla(SCI_SETVIRTUALSPACEOPTIONS, SCVS_RECTANGULARSELECTION | SCVS_USERACCESSIBLE);
  SendScintilla(SCI_SETSCROLLWIDTH, 1UL);
  SendScintilla(SCI_SETSCROLLWIDTHTRACKING, 1UL);
  // The edge line after column 80, in silver (its colour from the colour table).
  setEdgeMode(QsciScintilla::EdgeLine);
  setEdgeColumn(80);
  // The editing keys of a Windows editor beside the component's own: Ctrl+Shift+Z and
  // Shift+Alt+Backspace redo.
  if (QsciCommand *redo = standardCommands()->find(QsciCommand::Redo))
    redo->setAlternateKey((Qt::CTRL | Qt::SHIFT | Qt::Key_Z).toCombined());
  SendScintilla(SCI_ASSIGNCMDKEY, SCK_BACK + ((SCMOD_ALT | SCMOD_SHIFT) << 16), SCI_REDO);
  // Home goes to column 0 (no "smart home" to the first non-blank); Shift+Home and
  // Alt+Shift+Home select to column 0.
  const std::pair<QsciCommand::Command, QsciCommand::Command> homes[] = {
      {QsciCommand::VCHome, QsciCommand::Home},
      {QsciCommand::VCHomeExtend, QsciCommand::HomeExtend},
      {QsciCommand::VCHomeRectExtend, QsciCommand::HomeRectExtend}};
  for (const auto &[smart, plain] : homes) {
    QsciCommand *from = standardCommands()->find(smart);
    QsciCommand *to = standardCommands()->find(plain);
    if (!from || !to) continue;
    const int key = from->key();
    const int alternate = from->alternateKey();
    from->setKey(0);
    from->setAlternateKey(0);
    to->setKey(key);
    to->setAlternateKey(alternate);
  }
  // Tab from other controls skips the pane; inside it Tab is an editing key.
  setFocusPolicy(Qt::ClickFocus);
  applyModEventMask();
}





EditorPane::~EditorPane() = default;

void EditorPane::applyModEventMask() {
  // Edits are seen in the notifications sent before them (see paneaccessibility.h).
  SendScintilla(SCI_SETMODEVENTMASK, paneModEventMask(ownEdits_ > 0));
}

void EditorPane::beginOwnEdit() {
  ++programmatic_;
  if (ownEdits_++ == 0) applyModEventMask();
}

void EditorPane::endOwnEdit() {
  if (--ownEdits_ == 0) applyModEventMask();
  --programmatic_;
}

// ---- whole text ----

void EditorPane::clearLines() { setWholeText({}); }

void EditorPane::setWholeText(const std::string &bytes) { setWholeUtf8(cp1252::toUtf8(bytes)); }

void EditorPane::setWholeUtf8(std::string_view utf8) {
  const bool wasModified = beginWholeText(utf8.size());
  SendScintilla(SCI_APPENDTEXT, static_cast<uintptr_t>(utf8.size()), utf8.data());
  endWholeText(wasModified);
}

bool EditorPane::beginWholeText(size_t expectedSize) {
  const bool wasModified = isModifiedFlag();
  ++programmatic_;
  // No notifications: nothing needs to hear of text being put in piece by piece, and an
  // accessible that did would count characters from the start on every piece.
  SendScintilla(SCI_SETMODEVENTMASK, 0UL);
  // Not recorded: the history is emptied afterwards anyway, and a large text stays cheap.
  SendScintilla(SCI_SETUNDOCOLLECTION, 0UL);
  SendScintilla(SCI_CLEARALL);
  SendScintilla(SCI_GOTOPOS, 0UL);  // the view and the column kept for Up and Down to the top
  // Room for edits beyond the text: Scintilla would otherwise fit the buffer to the text, and
  // the first few keys typed would copy the whole buffer into a larger one (a second's pause
  // in a large program).
  reserveText(expectedSize);
  return wasModified;
}

void EditorPane::reserveText(size_t expectedSize) {
  SendScintilla(SCI_ALLOCATE, static_cast<unsigned long>(expectedSize + kEditRoom));
}

void EditorPane::endWholeText(bool wasModified) {
  colouring_->textReplaced();
  SendScintilla(SCI_SETUNDOCOLLECTION, 1UL);
  SendScintilla(SCI_EMPTYUNDOBUFFER);
  history_->clear();
  SendScintilla(SCI_SETSAVEPOINT);
  // Still at the top, where the caret went while the pane was empty: going there now would
  // lay out the first line before it is coloured, and a long line measured uncoloured is
  // measured in runs of a hundred characters that Scintilla keeps no measure of (seconds
  // for a line of megabytes; the first paint colours it first).
  SendScintilla(SCI_SETEMPTYSELECTION, 0UL);
  applyModEventMask();
  --programmatic_;
  forcedModified_ = wasModified;
  gutter_->labelVisibleLines();
  caret_.forget();
  followCaret(true);
}

std::string_view EditorPane::paneUtf8() const {
  const auto length = static_cast<size_t>(SendScintilla(SCI_GETLENGTH));
  const auto *chars = static_cast<const char *>(SendScintillaPtrResult(SCI_GETCHARACTERPOINTER));
  if (!chars || length == 0) return {};
  return {chars, length};
}

std::string EditorPane::wholeText() const { return fileFromPaneUtf8(paneUtf8(), LineBreakStyle::Lf); }

void EditorPane::loadFromFile(const std::string &path) { loadProgramFile(*this, path); }

std::string EditorPane::fileBytes() const { return fileFromPaneUtf8(paneUtf8(), lineBreakStyle_); }

// ---- modified flag ----

bool EditorPane::isModifiedFlag() const {
  return forcedModified_ || SendScintilla(SCI_GETMODIFY) != 0 || history_->differsFromSaved();
}

void EditorPane::setModifiedFlag(bool modified) {
  // Scintilla cannot be told that unchanged text is modified: keep that beside its save point.
  forcedModified_ = modified;
  if (!modified) {
    SendScintilla(SCI_SETSAVEPOINT);
    history_->markSaved();
  }
  emit StatusChanged();
}

BracketHighlight EditorPane::bracketHighlight() const { return brackets_->shown(); }

// ---- font size ----

void EditorPane::setFontSize(int points) {
  fontPoints_ = points;
  colouring_->setFontSize(points);
  // The lexer's default style resets the gutter's style with it: put the gutter back.
  gutter_->apply();
}

// ---- clipboard and undo ----

void EditorPane::cutSelection() {
  ChangeGroup group(this);
  cut();
}
void EditorPane::copySelection() { copy(); }
void EditorPane::pasteClipboard() {
  ChangeGroup group(this);
  paste();
}
void EditorPane::undoLast() {
  ChangeGroup group(this);
  undo();
}
void EditorPane::redoLast() {
  ChangeGroup group(this);
  redo();
}

void EditorPane::undo() {
  QsciScintilla::undo();
  settleReplaceUndo();
}

void EditorPane::redo() {
  QsciScintilla::redo();
  settleReplaceUndo();
}

EditorPane::ChangeGroup::ChangeGroup(EditorPane *pane) : pane_(pane) {
  ++pane_->depth_;
  ++pane_->undoGroups_;
  pane_->SendScintilla(SCI_BEGINUNDOACTION);
}

EditorPane::ChangeGroup::~ChangeGroup() {
  pane_->SendScintilla(SCI_ENDUNDOACTION);
  --pane_->undoGroups_;
  pane_->settleReplaceUndo();
  if (--pane_->depth_ == 0) pane_->flushChange();
}

// ---- Replace All runs ----

std::size_t EditorPane::applyReplaceRun(ReplaceRun run, const ReplaceProgress &progress) {
  std::int64_t growth = 0;
  for (const ReplaceRun::Edit &edit : run.edits)
    growth += static_cast<std::int64_t>(edit.newLength) - static_cast<std::int64_t>(edit.length);
  if (growth > 0 && !hasRoomFor(static_cast<std::size_t>(growth))) return 0;
  caret_.forget();
  const std::size_t made = history_->apply(std::move(run), progress);
  SendScintilla(SCI_CHOOSECARETX);
  return made;
}

void EditorPane::settleReplaceUndo() {
  // Within an undo group the history cannot take its steps out of the group: later.
  if (!history_->hasPendingSteps() || undoGroups_ > 0) return;
  caret_.forget();
  history_->settle();
  SendScintilla(SCI_CHOOSECARETX);
  SendScintilla(SCI_SCROLLCARET);
  pendingChange_ = true;
  if (depth_ == 0) flushChange();
}

// ---- change tracking and the code page ----

namespace {

// What goes in must be what is saved: characters the code page cannot hold become "?", and a
// stray CR becomes a line break of the pane's own (LF).
QString paneInsertable(const QString &offered) {
  const std::string utf8 = offered.toStdString();
  if (cp1252::representable(utf8) && !offered.contains(QLatin1Char('\r'))) return offered;
  return QString::fromStdString(cp1252::toUtf8(lfLineBreaks(cp1252::fromUtf8(utf8))));
}

// Whether a key held with Ctrl and Alt typed a character: AltGr, which Windows reports as
// Ctrl and Alt together.
bool typedByLayout(const QKeyEvent *e) {
  const QString text = e->text();
  const auto held = e->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
  return held == (Qt::ControlModifier | Qt::AltModifier) && !text.isEmpty() && text.at(0).isPrint();
}

} // namespace

// Text reaches the document by three doors: keys, the input method, and mime data (paste,
// middle-click paste, drag and drop). Each door passes it through paneInsertable. (Scintilla's
// own insert check cannot serve: QScintilla hands its notification on without the text.)

bool EditorPane::hasRoomFor(std::size_t added, bool quietly) const {
  const auto length = static_cast<std::size_t>(SendScintilla(SCI_GETLENGTH));
  if (paneHasRoomFor(length, added, maxBytes_)) return true;
  if (!quietly && !refusalQueued_) {
    refusalQueued_ = true;
    QMetaObject::invokeMethod(
        const_cast<EditorPane *>(this),
        [this] {
          msgbox::inform(window(), QString::fromStdString(tooLargeToEditText()));
          refusalQueued_ = false;
        },
        Qt::QueuedConnection);
  }
  return false;
}

bool EditorPane::canInsertFromMimeData(const QMimeData *source) const {
  if (!QsciScintilla::canInsertFromMimeData(source)) return false;
  // An upper bound: what goes in is the text as offered, or shorter.
  const auto offered = static_cast<std::size_t>(
      source->hasText() ? source->text().toUtf8().size() : source->data(QStringLiteral("text/plain")).size());
  // While a drag passes over the pane, it is only not taken; a paste or a drop is told of.
  return hasRoomFor(offered, QGuiApplication::mouseButtons() != Qt::NoButton);
}

QByteArray EditorPane::fromMimeData(const QMimeData *source, bool &rectangular) const {
  const QByteArray offered = QsciScintilla::fromMimeData(source, rectangular);
  return paneInsertable(QString::fromUtf8(offered)).toUtf8();
}

void EditorPane::inputMethodEvent(QInputMethodEvent *e) {
  const QString commit = paneInsertable(e->commitString());
  if (!commit.isEmpty() && !hasRoomFor(static_cast<std::size_t>(commit.toUtf8().size()))) {
    e->accept();
    return;
  }
  if (commit == e->commitString()) {
    QsciScintilla::inputMethodEvent(e);
    return;
  }
  QInputMethodEvent checked(e->preeditString(), e->attributes());
  checked.setCommitString(commit, e->replacementStart(), e->replacementLength());
  QsciScintilla::inputMethodEvent(&checked);
  e->setAccepted(checked.isAccepted());
}

void EditorPane::onModified(int position, int type, const char *, int length, int token) {
  if (type & (SC_MOD_BEFOREINSERT | SC_MOD_BEFOREDELETE | SC_MOD_INSERTTEXT | SC_MOD_DELETETEXT))
    colouring_->textChangedAt(position);
  if (type & SC_MOD_CONTAINER) {
    caret_.forget();
    history_->noteStep(token, (type & SC_PERFORMED_UNDO) != 0);
    // An undo or redo that did not come through an event or command of the pane is answered
    // once control returns to the event loop.
    if (depth_ == 0 && undoGroups_ == 0 && !settleQueued_) {
      settleQueued_ = true;
      QMetaObject::invokeMethod(
          this, [this] { settleQueued_ = false; settleReplaceUndo(); }, Qt::QueuedConnection);
    }
    return;
  }
  if (type & (SC_MOD_BEFOREINSERT | SC_MOD_BEFOREDELETE)) caret_.beforeChange(position, length);
  if (programmatic_ > 0) return;
  if ((type & (SC_MOD_BEFOREINSERT | SC_MOD_BEFOREDELETE)) &&
      !(type & (SC_PERFORMED_UNDO | SC_PERFORMED_REDO)) && SendScintilla(SCI_GETUNDOCOLLECTION))
    history_->beforeRecordedEdit();
  if (type & (SC_MOD_BEFOREINSERT | SC_MOD_BEFOREDELETE | SC_MOD_INSERTTEXT | SC_MOD_DELETETEXT)) {
    pendingChange_ = true;
    // An edit that did not come through an event or command of the pane is reported once
    // control returns to the event loop.
    if (depth_ == 0 && !flushQueued_) {
      flushQueued_ = true;
      QMetaObject::invokeMethod(
          this, [this] { flushQueued_ = false; flushChange(); }, Qt::QueuedConnection);
    }
  }
}

void EditorPane::flushChange() {
  if (!pendingChange_) return;
  pendingChange_ = false;
  emit OnChange();
}

void EditorPane::changeEvent(QEvent *e) {
  QsciScintilla::changeEvent(e);
  if (e->type() != QEvent::PaletteChange || !colouring_) return;
  colouring_->applyColours();
  brackets_->applyColours();
  gutter_->apply();
}

bool EditorPane::event(QEvent *e) {
  // A character typed with AltGr goes to the pane before any shortcut of the same keys. So
  // does a key Qt cannot name (key 0: wine's AltGr key, a character that Alt and a code on the
  // number pad or an input method sent): offered to the shortcuts, it matches the start of
  // every one, which swallows it and the key after it.
  if (e->type() == QEvent::ShortcutOverride && !isReadOnly()) {
    const auto *key = static_cast<QKeyEvent *>(e);
    if (key->key() == 0 || typedByLayout(key)) {
      e->accept();
      return true;
    }
  }
  ++depth_;
  const bool result = QsciScintilla::event(e);
  settleReplaceUndo();  // after an undo or redo key
  if (--depth_ == 0) {
    flushChange();
    followCaret(false);
    // A key that scrolled far (Ctrl+End) has its screen coloured before it is painted, not
    // a slice of the colouring from the top first.
    if (e->type() == QEvent::KeyPress) colouring_->colourScreenAhead();
  }
  return result;
}

bool EditorPane::viewportEvent(QEvent *e) {
  ++depth_;
  const bool result = QsciScintilla::viewportEvent(e);
  settleReplaceUndo();
  if (--depth_ == 0) {
    flushChange();
    followCaret(false);
  }
  return result;
}

void EditorPane::followCaret(bool always) {
  // Scintilla says the caret moved when it next paints: a key or a click is answered at once
  // (a status text that follows the caret lags no paint behind).
  const CaretMark now{SendScintilla(SCI_GETCURRENTPOS), SendScintilla(SCI_GETANCHOR),
                      SendScintilla(SCI_GETSELECTIONNCARETVIRTUALSPACE,
                                    SendScintilla(SCI_GETMAINSELECTION)),
                      SendScintilla(SCI_GETLENGTH), isModifiedFlag()};
  if (!always && now == caretMark_) return;
  caretMark_ = now;
  brackets_->follow();
  emit StatusChanged();
}

// ---- keys: smart tabs, enhanced End, text only from plain keys ----

void EditorPane::keyPressEvent(QKeyEvent *e) {
  const auto mods = e->modifiers() & ~Qt::KeypadModifier;
  const long pos = SendScintilla(SCI_GETCURRENTPOS);
  const int line = static_cast<int>(SendScintilla(SCI_LINEFROMPOSITION, pos));
  const int virtualSpace = static_cast<int>(SendScintilla(SCI_GETSELECTIONNCARETVIRTUALSPACE, 0UL));
  const auto lineBytes = [this](int l) {
    const long start = SendScintilla(SCI_POSITIONFROMLINE, l);
    const long end = SendScintilla(SCI_GETLINEENDPOSITION, l);
    const auto *chars = reinterpret_cast<const char *>(SendScintilla(SCI_GETRANGEPOINTER, start, end - start));
    return cp1252::fromUtf8(std::string_view(chars ? chars : "", chars ? end - start : 0));
  };
  // Counted only for the keys that need it: it takes time in a long line.
  const auto column = [this, pos] { return static_cast<int>(SendScintilla(SCI_GETCOLUMN, pos)); };

  if (e->key() == Qt::Key_Tab && mods == Qt::NoModifier && !hasSelectedText() && virtualSpace == 0 &&
      SendScintilla(SCI_GETSELECTIONS) == 1) {
    const int from = column();
    for (int above = line - 1; above >= 0; --above) {
      const int target = smartTabColumn(lineBytes(above), from);
      if (target < 0) continue;
      if (target > from) {
        const std::string blanks(static_cast<size_t>(target - from), ' ');
        SendScintilla(SCI_REPLACESEL, uintptr_t{0}, blanks.c_str());
        e->accept();
        return;
      }
      break;
    }
  } else if (e->key() == Qt::Key_End && (mods == Qt::NoModifier || mods == Qt::ShiftModifier) &&
             SendScintilla(SCI_GETSELECTIONS) == 1) {
    const int target = enhancedEndColumn(lineBytes(line), column() + virtualSpace);
    const long targetPos = SendScintilla(SCI_FINDCOLUMN, line, target);
    if (mods == Qt::ShiftModifier) {
      SendScintilla(SCI_SETCURRENTPOS, targetPos);
    } else {
      SendScintilla(SCI_GOTOPOS, targetPos);
    }
    SendScintilla(SCI_CHOOSECARETX);
    e->accept();
    return;
  }
  // Only plain and shifted keys type text: Alt or Ctrl with a key that no command takes types
  // nothing. A character typed with AltGr (Ctrl and Alt on Windows) is typed, never taken
  // for a command of the same keys.
  const bool altGr = (mods & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) &&
                     typedByLayout(e);
  const QString text = paneInsertable(typedText(*e));
  if (!text.isEmpty() && !hasRoomFor(static_cast<std::size_t>(text.toUtf8().size()))) {
    e->accept();
    return;
  }
  if (altGr || text != e->text()) {
    // Key 0 for AltGr: no command of the component is looked up for it.
    QKeyEvent checked(e->type(), altGr ? 0 : e->key(), altGr ? mods & Qt::ShiftModifier : e->modifiers(),
                      e->nativeScanCode(), e->nativeVirtualKey(), e->nativeModifiers(), text,
                      e->isAutoRepeat(), e->count());
    QsciScintilla::keyPressEvent(&checked);
    e->setAccepted(checked.isAccepted());
    return;
  }
  QsciScintilla::keyPressEvent(e);
}

// ---- gutter ----

void EditorPane::labelVisibleLines() { gutter_->labelVisibleLines(); }

QString EditorPane::gutterLabel(int line) const { return gutter_->label(line); }

void EditorPane::beforeRecordedEdit() {
  colouring_->textReplaced();
  caret_.forget();
  history_->beforeRecordedEdit();
}



