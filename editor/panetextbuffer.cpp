#include "editor/panetextbuffer.h"

#include "core/codepage.h"
#include "core/search/searchprogress.h"
#include "editor/editorpane.h"
#include "editor/paneaccessibility.h"

#include <algorithm>

namespace {

bool isAscii(std::string_view text) {
  return std::all_of(text.begin(), text.end(),
                     [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

}  // namespace

PaneTextBuffer::PaneTextBuffer(EditorPane &pane) : pane_(pane) {}

long PaneTextBuffer::send(unsigned int message, unsigned long wParam, long lParam) const {
  return pane_.SendScintilla(message, wParam, lParam);
}

int PaneTextBuffer::lineCount() const {
  // An empty text has no line, as the walk expects.
  if (send(QsciScintillaBase::SCI_GETLENGTH) == 0) return 0;
  return static_cast<int>(send(QsciScintillaBase::SCI_GETLINECOUNT));
}

std::string_view PaneTextBuffer::utf8Line(int index, long *lineStart) const {
  const long start = send(QsciScintillaBase::SCI_POSITIONFROMLINE, index);
  if (lineStart) *lineStart = start;
  const long end = send(QsciScintillaBase::SCI_GETLINEENDPOSITION, index);
  // An empty line is still text: a view with no data at all is not a valid subject.
  constexpr std::string_view kEmpty("");
  if (end <= start) return kEmpty;
  const auto *chars = reinterpret_cast<const char *>(
      send(QsciScintillaBase::SCI_GETRANGEPOINTER, start, end - start));
  return chars ? std::string_view(chars, end - start) : kEmpty;
}

std::string_view PaneTextBuffer::line(int index) const {
  const std::string_view utf8 = utf8Line(index, &lineStart_);
  lineIndex_ = index;
  lineAscii_ = isAscii(utf8);
  if (lineAscii_) return utf8;  // the same bytes in both encodings
  bytes_ = cp1252::fromUtf8(utf8);
  return bytes_;
}

long PaneTextBuffer::position(TextPos pos) const {
  const long start = send(QsciScintillaBase::SCI_POSITIONFROMLINE, pos.line);
  const long end = send(QsciScintillaBase::SCI_GETLINEENDPOSITION, pos.line);
  long from = start;
  int column = 0;
  for (const std::optional<Place> &place : lastPlaces_) {
    if (place && place->pos.line == pos.line && place->pos.column <= pos.column &&
        place->pos.column >= column && place->position >= start && place->position <= end) {
      from = place->position;
      column = place->pos.column;
    }
  }
  // Counted by the widget where the text lies (reading the line as one piece would move the
  // widget's gap through it each time). A character takes a byte at least, so no count
  // needs to go further than the line's end.
  const long count = std::min<long>(pos.column - column, end - from);
  long position = count > 0 ? send(QsciScintillaBase::SCI_POSITIONRELATIVE,
                                    static_cast<unsigned long>(from), count)
                            : from;
  // Past the end of the text the widget gives 0.
  if (position > end || (count > 0 && position <= from)) position = end;
  if (position < end || column + count == pos.column) {
    lastPlaces_[1] = lastPlaces_[0];
    lastPlaces_[0] = Place{pos, position};
  }
  return position;
}

TextPos PaneTextBuffer::textPos(long position, long virtualSpace) const {
  const long line = send(QsciScintillaBase::SCI_LINEFROMPOSITION, position);
  const long start = send(QsciScintillaBase::SCI_POSITIONFROMLINE, line);
  const long column = send(QsciScintillaBase::SCI_COUNTCHARACTERS, start, position);
  return {static_cast<int>(line), static_cast<int>(column + virtualSpace)};
}

SelectionMode PaneTextBuffer::selectionMode() const {
  switch (send(QsciScintillaBase::SCI_GETSELECTIONMODE)) {
  case QsciScintillaBase::SC_SEL_RECTANGLE:
  case QsciScintillaBase::SC_SEL_THIN:
    return SelectionMode::Column;
  case QsciScintillaBase::SC_SEL_LINES:
    return SelectionMode::Line;
  default:
    return SelectionMode::Stream;
  }
}

std::pair<TextPos, TextPos> PaneTextBuffer::blockCorners() const {
  return {textPos(send(QsciScintillaBase::SCI_GETRECTANGULARSELECTIONANCHOR),
                  send(QsciScintillaBase::SCI_GETRECTANGULARSELECTIONANCHORVIRTUALSPACE)),
          textPos(send(QsciScintillaBase::SCI_GETRECTANGULARSELECTIONCARET),
                  send(QsciScintillaBase::SCI_GETRECTANGULARSELECTIONCARETVIRTUALSPACE))};
}

bool PaneTextBuffer::hasSelection() const {
  if (send(QsciScintillaBase::SCI_GETSELECTIONEMPTY) == 0) return true;
  // A block of no width over several lines is a selection too.
  return selectionMode() == SelectionMode::Column && selectionStart().line != selectionEnd().line;
}

TextPos PaneTextBuffer::selectionStart() const {
  if (selectionMode() == SelectionMode::Column) {
    const auto [anchor, caret] = blockCorners();
    return {std::min(anchor.line, caret.line), anchor.column};
  }
  if (send(QsciScintillaBase::SCI_GETSELECTIONEMPTY)) return caret();
  return textPos(send(QsciScintillaBase::SCI_GETSELECTIONSTART));
}

TextPos PaneTextBuffer::selectionEnd() const {
  if (selectionMode() == SelectionMode::Column) {
    const auto [anchor, caret] = blockCorners();
    return {std::max(anchor.line, caret.line), caret.column};
  }
  if (send(QsciScintillaBase::SCI_GETSELECTIONEMPTY)) return caret();
  TextPos end = textPos(send(QsciScintillaBase::SCI_GETSELECTIONEND));
  // A line selection ends at the start of the line after its last one.
  if (selectionMode() == SelectionMode::Line && end.column == 0 &&
      end.line > textPos(send(QsciScintillaBase::SCI_GETSELECTIONSTART)).line)
    --end.line;
  return end;
}

TextPos PaneTextBuffer::caret() const {
  const long main = send(QsciScintillaBase::SCI_GETMAINSELECTION);
  return textPos(send(QsciScintillaBase::SCI_GETCURRENTPOS),
                 send(QsciScintillaBase::SCI_GETSELECTIONNCARETVIRTUALSPACE, main));
}

void PaneTextBuffer::followCaret() {
  // Both lay out the caret's line to find its place on screen: in a batch, once at its end.
  if (batchDepth_ > 0) return;
  send(QsciScintillaBase::SCI_CHOOSECARETX);
  send(QsciScintillaBase::SCI_SCROLLCARET);
}

void PaneTextBuffer::setCaret(TextPos caret) {
  if (selectionMode() != SelectionMode::Stream) {
    send(QsciScintillaBase::SCI_SETSELECTIONMODE, QsciScintillaBase::SC_SEL_STREAM);
    send(QsciScintillaBase::SCI_CANCEL);  // so that moving the caret no longer extends it
  }
  send(QsciScintillaBase::SCI_SETEMPTYSELECTION, position(caret));
  followCaret();
}

void PaneTextBuffer::select(TextPos anchor, TextPos caret) {
  if (selectionMode() != SelectionMode::Stream) {
    send(QsciScintillaBase::SCI_SETSELECTIONMODE, QsciScintillaBase::SC_SEL_STREAM);
    send(QsciScintillaBase::SCI_CANCEL);
  }
  // SCI_SETSEL tells the widget of the new selection and scrolls to it; inside a batch the
  // quiet SCI_SETSELECTION serves, since a replacement follows at once.
  // The earlier place first, so that the later one counts on from it.
  long anchorPos = 0, caretPos = 0;
  if (caret < anchor) {
    caretPos = position(caret);
    anchorPos = position(anchor);
  } else {
    anchorPos = position(anchor);
    caretPos = position(caret);
  }
  if (batchDepth_ > 0)
    send(QsciScintillaBase::SCI_SETSELECTION, caretPos, anchorPos);
  else
    send(QsciScintillaBase::SCI_SETSEL, anchorPos, caretPos);
  followCaret();
}

bool PaneTextBuffer::replaceRange(TextPos from, TextPos to, std::string_view bytes) {
  const long start = position(from);
  const long end = position(to);
  const std::string utf8 = cp1252::toUtf8(bytes);
  const long expectedLength =
      send(QsciScintillaBase::SCI_GETLENGTH) - (end - start) + static_cast<long>(utf8.size());
  {
    // Its own undo step. The widget's change notifications stay off for the edit, so that a
    // long run of replacements costs the component nothing per edit (the pane is told
    // below); assistive technology hears of it as one replacement.
    EditorPane::ChangeGroup group(&pane_);
    pane_.beforeRecordedEdit();
    const long mask = send(QsciScintillaBase::SCI_GETMODEVENTMASK);
    send(QsciScintillaBase::SCI_SETMODEVENTMASK, 0);
    PaneReplaceNotice notice(pane_, start, end - start);
    send(QsciScintillaBase::SCI_SETTARGETRANGE, start, end);
    pane_.SendScintilla(QsciScintillaBase::SCI_REPLACETARGET, utf8.size(), utf8.data());
    notice.done(static_cast<std::int64_t>(utf8.size()));
    send(QsciScintillaBase::SCI_SETMODEVENTMASK, static_cast<unsigned long>(mask));
  }
  // One OnChange for this recorded change, as the pane raises it for a grouped edit: the
  // change guard may empty the pane here.
  emit pane_.OnChange();
  lastPlaces_ = {};
  lineIndex_ = -1;
  if (send(QsciScintillaBase::SCI_GETLENGTH) != expectedLength) return false;
  // The place after the text put in: the next match of the line counts on from there.
  lastPlaces_[0] = Place{{from.line, from.column + static_cast<int>(bytes.size())},
                         start + static_cast<long>(utf8.size())};
  send(QsciScintillaBase::SCI_SETEMPTYSELECTION, start + static_cast<long>(utf8.size()));
  followCaret();
  return true;
}

int PaneTextBuffer::topLine() const {
  if (pendingTop_) return *pendingTop_;
  return static_cast<int>(send(QsciScintillaBase::SCI_GETFIRSTVISIBLELINE));
}

int PaneTextBuffer::visibleRows() const {
  return static_cast<int>(send(QsciScintillaBase::SCI_LINESONSCREEN));
}

void PaneTextBuffer::setTopLine(int line) {
  if (batchDepth_ > 0)
    pendingTop_ = line;
  else
    send(QsciScintillaBase::SCI_SETFIRSTVISIBLELINE, line);
}

void PaneTextBuffer::beginBatch() {
  // The pane keeps showing what it showed when the run began (a long run lets the window
  // repaint from its progress dialog); it is drawn anew once, when the run ends.
  if (batchDepth_++ == 0) pane_.viewport()->setUpdatesEnabled(false);
}

bool PaneTextBuffer::collectsReplacements() const {
  return batchDepth_ > 0 && pane_.canTakeReplaceRun();
}

void PaneTextBuffer::collectReplacement(int line, int column, int length, std::string_view bytes) {
  if (!run_) run_.emplace();
  long start = 0, end = 0;
  if (line == lineIndex_ && lineAscii_) {
    start = lineStart_ + column;
    end = start + length;
  } else {
    start = position({line, column});
    end = position({line, column + length});
  }
  if (isAscii(bytes))
    run_->add(start, static_cast<std::uint32_t>(end - start), bytes);
  else
    run_->add(start, static_cast<std::uint32_t>(end - start), cp1252::toUtf8(bytes));
}

int PaneTextBuffer::makeCollectedReplacements(SearchProgress *progress) {
  if (!run_) return 0;
  ReplaceRun run = std::move(*run_);
  run_.reset();
  lastPlaces_ = {};
  lineIndex_ = -1;
  const auto told = [progress](std::size_t done, std::size_t total) {
    return progress->advance(static_cast<int>(done), static_cast<int>(total));
  };
  const std::size_t made = pane_.applyReplaceRun(std::move(run), progress ? told : ReplaceProgress());
  if (made > 0) runMade_ = true;
  return static_cast<int>(made);
}

void PaneTextBuffer::endBatch() {
  if (--batchDepth_ > 0) return;
  makeCollectedReplacements(nullptr);
  if (runMade_) {
    runMade_ = false;
    // One OnChange for the run: the change guard may empty the pane here.
    emit pane_.OnChange();
  }
  pane_.viewport()->setUpdatesEnabled(true);
  if (pendingTop_) send(QsciScintillaBase::SCI_SETFIRSTVISIBLELINE, *pendingTop_);
  pendingTop_.reset();
  send(QsciScintillaBase::SCI_CHOOSECARETX);
  send(QsciScintillaBase::SCI_SCROLLCARET);
}
