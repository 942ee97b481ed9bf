#include "editor/editorpane.h"

#include "core/codepage.h"
#include "core/editkeys.h"
#include "core/fileerror.h"
#include "core/plaintext.h"
#include "core/programfile.h"
#include "core/textlines.h"
#include "platform/files.h"
#include "editor/windowfonts.h"

#include <Qsci/qscicommand.h>
#include <Qsci/qscicommandset.h>
#include <Qsci/qscilexerjava.h>

#include <QAccessible>
#include <QAccessibleWidget>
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

// Courier New where the machine has it; its metric twin Liberation Mono otherwise.
QString monospaceFamily() { return windowfonts::fixedFamily(); }

constexpr int kGutterMargin = 0;   // the line numbers
constexpr int kGutterPadding = 1;  // the blank strip after them
constexpr int kGutterLead = 16;    // pixels before the numbers
constexpr int kGutterTrail = 12;   // pixels after them
constexpr int kScintillaRTextGap = 3;  // Scintilla leaves this much after right-aligned text

constexpr size_t kEditRoom = 1 << 20;  // bytes of typing a loaded text takes without a copy
constexpr int kLabelDigits = 4;     // labels are padded with zeros to this many digits

QString fourDigits(int number) {
  return QStringLiteral("%1").arg(number, kLabelDigits, 10, QLatin1Char('0'));
}

// The digits of the widest label in a text of `lineCount` lines.
int labelDigits(long lineCount) {
  int digits = 1;
  for (long n = lineCount; n >= 10; n /= 10) ++digits;
  return std::max(digits, kLabelDigits);
}

} // namespace

namespace {

// QScintilla's accessible for the pane converts the caret's byte position into a character
// position on every view update and every edit, counting from the start of the text: typing
// near the end of a large program would cost tens of milliseconds per key. While no
// assistive technology is active the pane gets a plain accessible instead; once one becomes
// active, QScintilla's full text interface is used.
QAccessibleInterface *paneAccessible(const QString &className, QObject *object) {
  if (className != QLatin1String("EditorPane") || !object || !object->isWidgetType() ||
      QAccessible::isActive())
    return nullptr;
  return new QAccessibleWidget(static_cast<QWidget *>(object), QAccessible::EditableText);
}

} // namespace

class EditorPane::AccessibilityWatch : public QAccessible::ActivationObserver {
public:
  explicit AccessibilityWatch(EditorPane *pane) : pane_(pane) {
    QAccessible::installActivationObserver(this);
  }
  ~AccessibilityWatch() override { QAccessible::removeActivationObserver(this); }
  void accessibilityActiveChanged(bool active) override {
    pane_->applyModEventMask();
    if (!active) return;
    // Drop the plain accessible made while none was active, so the full one replaces it.
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(pane_);
    if (iface && !iface->textInterface())
      QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(iface));
  }

private:
  EditorPane *pane_;
};

namespace {
// Before the base class is built: it may already ask for its accessible.
QWidget *withPaneAccessible(QWidget *parent) {
  static const bool installed = [] {
    QAccessible::installFactory(paneAccessible);
    return true;
  }();
  (void)installed;
  return parent;
}
} // namespace

EditorPane::EditorPane(QWidget *parent) : QsciScintilla(withPaneAccessible(parent)) {
  accessibilityWatch_ = std::make_unique<AccessibilityWatch>(this);
  history_ = std::make_unique<ReplaceUndo>(*this, static_cast<ReplaceUndo::Host &>(*this));
  applySettings();
  applyColouring();
  applyGutter();
  applyModEventMask();
  connect(this, &QsciScintillaBase::SCN_MODIFIED, this,
          [this](int position, int type, const char *text, int length, int, int, int, int,
                 int token, int) { onModified(position, type, text, length, token); });
  connect(this, &QsciScintillaBase::SCN_UPDATEUI, this, [this](int) {
    colourScreenAhead();
    labelVisibleLines();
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
  // The caret may go past the end of a line.
  SendScintilla(SCI_SETVIRTUALSPACEOPTIONS, SCVS_RECTANGULARSELECTION | SCVS_USERACCESSIBLE);
  SendScintilla(SCI_SETSCROLLWIDTH, 1UL);
  SendScintilla(SCI_SETSCROLLWIDTHTRACKING, 1UL);
  // The edge line after column 80, in silver.
  setEdgeMode(QsciScintilla::EdgeLine);
  setEdgeColumn(80);
  setEdgeColor(QColor(192, 192, 192));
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

void EditorPane::applyColouring() {
  const QColor text = palette().color(QPalette::Text);
  const QColor paper = palette().color(QPalette::Base);
  QFont base(monospaceFamily());
  base.setStyleHint(QFont::Monospace);
  base.setPointSize(fontPoints_);

  lexer_ = new QsciLexerJava(this);
  // Keep the previous line's indentation only; no extra step after a brace.
  lexer_->setAutoIndentStyle(QsciScintilla::AiMaintain);
  lexer_->setDefaultFont(base);
  lexer_->setDefaultColor(text);
  lexer_->setDefaultPaper(paper);
  lexer_->setFont(base, -1);
  lexer_->setColor(text, -1);
  lexer_->setPaper(paper, -1);

  QFont italic = base;
  italic.setItalic(true);
  QFont bold = base;
  bold.setBold(true);
  const QColor comment(128, 0, 255);
  const QColor string(0, 128, 0);
  for (int s : {QsciLexerJava::Comment, QsciLexerJava::CommentLine, QsciLexerJava::CommentLineDoc}) {
    lexer_->setColor(comment, s);
    lexer_->setFont(italic, s);
  }
  // /** comments: italic in the text colour.
  for (int s : {QsciLexerJava::CommentDoc, QsciLexerJava::CommentDocKeyword,
                QsciLexerJava::CommentDocKeywordError})
    lexer_->setFont(italic, s);
  for (int s : {QsciLexerJava::DoubleQuotedString, QsciLexerJava::SingleQuotedString,
                QsciLexerJava::UnclosedString})
    lexer_->setColor(string, s);
  lexer_->setFont(bold, QsciLexerJava::Keyword);
  setLexer(lexer_);
  // No folding: the pane shows no fold margin, and the lexer's fold pass gives the line after
  // the last one a level on every edit of the last line. Scintilla takes that for a fold change
  // and repaints the whole view, which in a large program costs milliseconds per key.
  SendScintilla(SCI_SETPROPERTY, "fold", "0");
  // Colouring up to the lines on screen goes on in idle time, a slice at a time: a large
  // program shows and takes keys at once, and jumping to its end does not wait for every line
  // above to be coloured (the end shows uncoloured until the slices reach it). Not further
  // than the screen: after each key in a large program that would colour every line below.
  SendScintilla(SCI_SETIDLESTYLING, SC_IDLESTYLING_TOVISIBLE);
  // The caret's line keeps its layout while the other lines on screen are drawn: a line of
  // megabytes is then laid out again after a key only where it changed.
  SendScintilla(SCI_SETLAYOUTCACHE, SC_CACHE_PAGE);
}

void EditorPane::applyGutter() {
  QFont gutterFont(monospaceFamily());
  gutterFont.setStyleHint(QFont::Monospace);
  gutterFont.setPointSizeF(8.25);  // 11 pixels at 96 dots per inch
  setMarginsFont(gutterFont);
  setMarginsBackgroundColor(palette().color(QPalette::Button));
  setMarginsForegroundColor(palette().color(QPalette::WindowText));

  setMarginType(kGutterMargin, QsciScintilla::TextMarginRightJustified);
  sizeGutterNumbers();
  // The rest of the space after the numbers: a symbol margin without symbols, which
  // Scintilla paints in the gutter's background.
  setMarginType(kGutterPadding, QsciScintilla::SymbolMargin);
  setMarginMarkerMask(kGutterPadding, 0);
  setMarginWidth(kGutterPadding, kGutterTrail - kScintillaRTextGap);
  setMarginSensitivity(kGutterPadding, false);
  for (int m = 2; m < 5; ++m) setMarginWidth(m, 0);
}

void EditorPane::sizeGutterNumbers() {
  const QByteArray widest(gutterDigits_, '0');
  const int digits =
      static_cast<int>(SendScintilla(SCI_TEXTWIDTH, STYLE_LINENUMBER, widest.constData()));
  setMarginWidth(kGutterMargin, kGutterLead + digits + kScintillaRTextGap);
}

void EditorPane::fitGutter() {
  const int digits = labelDigits(static_cast<long>(SendScintilla(SCI_GETLINECOUNT)));
  if (digits == gutterDigits_) return;
  gutterDigits_ = digits;
  sizeGutterNumbers();
}

EditorPane::~EditorPane() = default;

void EditorPane::applyModEventMask() {
  // Edits are seen in the notifications sent before them (QScintilla's accessible does
  // costly work on the ones sent after, see paneAccessible). Assistive technology that is active gets the full notifications. (The mask
  // is matched against every bit of a notification's type, so no SC_PERFORMED_* bit here.)
  // Container steps are the undo and redo of Replace All runs.
  unsigned long mask = SC_MOD_BEFOREINSERT | SC_MOD_BEFOREDELETE | SC_MOD_CONTAINER;
  if (QAccessible::isActive()) mask |= SC_MOD_INSERTTEXT | SC_MOD_DELETETEXT;
  SendScintilla(SCI_SETMODEVENTMASK, mask);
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
  SendScintilla(SCI_ALLOCATE, static_cast<unsigned long>(expectedSize + kEditRoom));
  return wasModified;
}

void EditorPane::endWholeText(bool wasModified) {
  commentScan_ = {};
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
  labelVisibleLines();
}

std::string_view EditorPane::paneUtf8() const {
  const auto length = static_cast<size_t>(SendScintilla(SCI_GETLENGTH));
  const auto *chars = static_cast<const char *>(SendScintillaPtrResult(SCI_GETCHARACTERPOINTER));
  if (!chars || length == 0) return {};
  return {chars, length};
}

std::string EditorPane::wholeText() const { return fileFromPaneUtf8(paneUtf8(), LineBreakStyle::Lf); }

void EditorPane::loadFromFile(const std::string &path) {
  BinaryFile file;
  if (const int e = file.open(path, BinaryFile::Mode::Read)) throwIoFailure(e, path);
  // Read in pieces, each converted into one buffer made once and appended: the file is never
  // held whole beside the pane's copy of it.
  constexpr size_t kPiece = 1 << 20;
  std::unique_ptr<char[]> in(new char[kPiece]);
  std::unique_ptr<char[]> out(new char[PaneUtf8Decoder::room(kPiece)]);
  // A read that fails part way must not leave part of the file in the pane under the old
  // file's name: the text it held is put back.
  std::string previous(paneUtf8());
  PaneUtf8Decoder decoder;
  const bool wasModified = beginWholeText(static_cast<size_t>(file.size()));
  for (;;) {
    size_t got = 0;
    if (const int e = file.read(in.get(), kPiece, &got)) {
      SendScintilla(SCI_CLEARALL);
      SendScintilla(SCI_APPENDTEXT, static_cast<uintptr_t>(previous.size()), previous.data());
      endWholeText(wasModified);
      throwIoFailure(e, path);
    }
    const size_t length = got > 0 ? decoder.convert({in.get(), got}, out.get()) : decoder.finish(out.get());
    SendScintilla(SCI_APPENDTEXT, static_cast<uintptr_t>(length), out.get());
    if (got == 0) break;
  }
  endWholeText(wasModified);
  lineBreakStyle_ = decoder.style();
}

FileIdentity EditorPane::saveToFile(const std::string &path) {
  FileIdentity written;
  writeFileSafely(path, fileFromPaneUtf8(paneUtf8(), lineBreakStyle_), &written);
  return written;
}

// ---- modified flag ----

bool EditorPane::isModifiedFlag() const {
  return forcedModified_ || SendScintilla(SCI_GETMODIFY) != 0 || history_->differsFromSaved();
}

void EditorPane::setModifiedFlag(bool modified) {
  // Scintilla cannot be told that unchanged text is modified: keep that beside its save point.
  forcedModified_ = modified;
  if (modified) return;
  SendScintilla(SCI_SETSAVEPOINT);
  history_->markSaved();
}

// ---- font size ----

void EditorPane::setFontSize(int points) {
  fontPoints_ = points;
  for (int style = 0; style < 128; ++style) {
    if (style == STYLE_LINENUMBER || lexer_->description(style).isEmpty()) continue;
    QFont f = lexer_->font(style);
    f.setPointSize(points);
    lexer_->setFont(f, style);
  }
  QFont f = lexer_->defaultFont(0);
  f.setPointSize(points);
  lexer_->setDefaultFont(f);
  // The lexer's default style resets the gutter's style with it: put the gutter back.
  applyGutter();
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

void EditorPane::applyReplaceRun(ReplaceRun run) {
  history_->apply(std::move(run));
  SendScintilla(SCI_CHOOSECARETX);
}

void EditorPane::settleReplaceUndo() {
  // Within an undo group the history cannot take its steps out of the group: later.
  if (!history_->hasPendingSteps() || undoGroups_ > 0) return;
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

} // namespace

// Text reaches the document by three doors: keys, the input method, and mime data (paste,
// middle-click paste, drag and drop). Each door passes it through paneInsertable. (Scintilla's
// own insert check cannot serve: QScintilla hands its notification on without the text.)

QByteArray EditorPane::fromMimeData(const QMimeData *source, bool &rectangular) const {
  const QByteArray offered = QsciScintilla::fromMimeData(source, rectangular);
  return paneInsertable(QString::fromUtf8(offered)).toUtf8();
}

void EditorPane::inputMethodEvent(QInputMethodEvent *e) {
  const QString commit = paneInsertable(e->commitString());
  if (commit == e->commitString()) {
    QsciScintilla::inputMethodEvent(e);
    return;
  }
  QInputMethodEvent checked(e->preeditString(), e->attributes());
  checked.setCommitString(commit, e->replacementStart(), e->replacementLength());
  QsciScintilla::inputMethodEvent(&checked);
  e->setAccepted(checked.isAccepted());
}

void EditorPane::onModified(int position, int type, const char *, int, int token) {
  if (position < commentScan_.position) commentScan_ = {};
  if (type & SC_MOD_CONTAINER) {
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

bool EditorPane::event(QEvent *e) {
  ++depth_;
  const bool result = QsciScintilla::event(e);
  settleReplaceUndo();  // after an undo or redo key
  if (--depth_ == 0) flushChange();
  return result;
}

bool EditorPane::viewportEvent(QEvent *e) {
  ++depth_;
  const bool result = QsciScintilla::viewportEvent(e);
  settleReplaceUndo();
  if (--depth_ == 0) flushChange();
  return result;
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
  // nothing. (Windows reports AltGr as Ctrl and Alt together; what it types is kept.)
  const auto held = mods & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
  const bool altGr = held == (Qt::ControlModifier | Qt::AltModifier);
  const QString text = held && !altGr ? QString() : paneInsertable(e->text());
  if (text != e->text()) {
    QKeyEvent checked(e->type(), e->key(), e->modifiers(), e->nativeScanCode(),
                      e->nativeVirtualKey(), e->nativeModifiers(), text, e->isAutoRepeat(),
                      e->count());
    QsciScintilla::keyPressEvent(&checked);
    e->setAccepted(checked.isAccepted());
    return;
  }
  QsciScintilla::keyPressEvent(e);
}

// ---- gutter ----

void EditorPane::labelVisibleLines() {
  fitGutter();
  const long lines = SendScintilla(SCI_GETLINECOUNT);
  const long first = SendScintilla(SCI_GETFIRSTVISIBLELINE);
  const long onScreen = SendScintilla(SCI_LINESONSCREEN) + 1;
  for (long v = first; v <= first + onScreen; ++v) {
    const long line = SendScintilla(SCI_DOCLINEFROMVISIBLE, v);
    if (line >= lines) break;
    const QByteArray label = fourDigits(static_cast<int>(line) + 1).toLatin1();
    char current[16] = {};
    const long len = SendScintilla(SCI_MARGINGETTEXT, line, static_cast<long>(0));
    if (len == label.size()) {
      SendScintilla(SCI_MARGINGETTEXT, static_cast<uintptr_t>(line), current);
      if (label == QByteArray(current, static_cast<int>(len))) continue;
    }
    SendScintilla(SCI_MARGINSETTEXT, static_cast<uintptr_t>(line), label.constData());
    SendScintilla(SCI_MARGINSETSTYLE, static_cast<unsigned long>(line), static_cast<long>(STYLE_LINENUMBER));
  }
}

void EditorPane::colourScreenAhead() {
  // Scintilla colours from the top down and keeps one mark of how far it has come. A screen
  // further down than this is coloured on its own, from the state a quick scan finds at its
  // first line (in a block comment or not); the mark is put back where it was, so the lines
  // above are coloured in turn and this screen again when the colouring reaches it.
  constexpr long kAhead = 2000;  // lines: nearer, the colouring from the top gets there soon
  const long endStyled = SendScintilla(SCI_GETENDSTYLED);
  const long firstLine =
      SendScintilla(SCI_DOCLINEFROMVISIBLE, SendScintilla(SCI_GETFIRSTVISIBLELINE));
  if (firstLine - SendScintilla(SCI_LINEFROMPOSITION, endStyled) < kAhead) return;
  const long lines = SendScintilla(SCI_GETLINECOUNT);
  const long lastLine = std::min(lines - 1, firstLine + SendScintilla(SCI_LINESONSCREEN) + 1);
  const long start = SendScintilla(SCI_POSITIONFROMLINE, firstLine);
  const long end = SendScintilla(SCI_GETLINEENDPOSITION, lastLine);
  long from = 0;
  CommentState state = CommentState::Code;
  if (commentScan_.position <= start) {
    from = commentScan_.position;
    state = commentScan_.state;
  }
  state = commentStateAt(paneUtf8(), static_cast<size_t>(from), static_cast<size_t>(start), state);
  commentScan_ = {start, state};
  const int before = state == CommentState::Comment      ? QsciLexerJava::Comment
                     : state == CommentState::DocComment ? QsciLexerJava::CommentDoc
                                                         : QsciLexerJava::Default;
  // The lexer takes its state from the style of the character before where it starts.
  SendScintilla(SCI_STARTSTYLING, static_cast<unsigned long>(start - 1), 0L);
  SendScintilla(SCI_SETSTYLING, 1UL, static_cast<long>(before));
  SendScintilla(SCI_COLOURISE, static_cast<unsigned long>(start), end);
  SendScintilla(SCI_STARTSTYLING, static_cast<unsigned long>(endStyled), 0L);
}

QString EditorPane::gutterLabel(int line) const {
  const long len = SendScintilla(SCI_MARGINGETTEXT, static_cast<unsigned long>(line), static_cast<long>(0));
  if (len <= 0) return {};
  QByteArray buf(static_cast<int>(len) + 1, '\0');
  SendScintilla(SCI_MARGINGETTEXT, static_cast<uintptr_t>(line), buf.data());
  return QString::fromLatin1(buf.constData(), static_cast<int>(len));
}
