#include "editor/replaceundo.h"

#include "editor/paneaccessibility.h"

#include <Qsci/qsciscintillabase.h>

#include <algorithm>

void ReplaceRun::add(std::int64_t start, std::uint32_t length, std::string_view utf8) {
  const auto newLength = static_cast<std::uint32_t>(utf8.size());
  if (sharedText && !edits.empty() && utf8 != newTexts) {
    // The first text that differs: from here on every text is kept.
    std::string all;
    all.reserve(newTexts.size() * (edits.size() + 1));
    for (size_t i = 0; i < edits.size(); ++i) all += newTexts;
    newTexts = std::move(all);
    sharedText = false;
  }
  if (edits.empty() || !sharedText) newTexts.append(utf8);
  edits.push_back({start, length, newLength});
}

struct ReplaceUndo::Run {
  struct Edit {
    // Where the edit stands in the text once it and every edit made before it are made.
    std::int64_t position;
    std::uint32_t oldLength;
    std::uint32_t newLength;
  };
  int id = 0;
  std::vector<Edit> edits;  // in the order made
  std::string oldTexts;     // in the order made
  std::string newTexts;     // in the order made, or the one shared text
  bool sharedText = true;
  size_t applied = 0;
  size_t saved = 0;         // `applied` at the save point
  size_t oldCursor = 0;     // where the texts of edit `applied` begin
  size_t newCursor = 0;
  bool hasRedoStep = true;  // Y is in Scintilla's history

  int undoToken() const { return 2 * id; }   // X
  int redoToken() const { return 2 * id + 1; }  // Y
  std::string_view newText(size_t at, std::uint32_t length) const {
    if (sharedText) return newTexts;
    return std::string_view(newTexts).substr(at, length);
  }
};

ReplaceUndo::ReplaceUndo(QsciScintillaBase &pane, Host &host) : pane_(pane), host_(host) {}
ReplaceUndo::~ReplaceUndo() = default;

namespace {
constexpr std::int64_t kPiece = 1 << 20;  // bytes of new text put in at a time
constexpr std::size_t kProgressEvery = 1024;  // replacements between reports of progress
}

std::size_t ReplaceUndo::apply(ReplaceRun given, const ReplaceProgress &progress) {
  if (given.edits.empty()) return 0;
  dropRedoSide(true);
  auto run = std::make_unique<Run>();
  run->id = nextId_++;
  run->sharedText = given.sharedText;
  size_t n = given.edits.size();
  const bool forward = n < 2 || given.edits[1].start > given.edits[0].start;

  // One pass from the top: the text between the edits is copied with the new texts into
  // pieces of about kPiece bytes, each put in place of the stretch it stands for.
  std::string piece;
  std::string oldIncreasing;
  std::int64_t delta = 0;       // how far the pieces put in have moved the text after them
  std::int64_t pieceStart = -1;
  std::int64_t cursor = 0;      // in the text before the run
  size_t newOffset = forward ? 0 : given.newTexts.size();
  size_t made = n;
  bool stopping = false;
  host_.beginOwnEdit();
  pane_.SendScintilla(QsciScintillaBase::SCI_SETUNDOCOLLECTION, 0UL);
  for (size_t k = 0; k < n; ++k) {
    if (progress && k % kProgressEvery == 0 && !progress(k, n)) stopping = true;
    const ReplaceRun::Edit &e = given.edits[forward ? k : n - 1 - k];
    std::string_view text;
    if (given.sharedText) {
      text = given.newTexts;
    } else if (forward) {
      text = std::string_view(given.newTexts).substr(newOffset, e.newLength);
      newOffset += e.newLength;
    } else {
      newOffset -= e.newLength;
      text = std::string_view(given.newTexts).substr(newOffset, e.newLength);
    }
    if (pieceStart < 0) pieceStart = cursor = e.start;
    const std::int64_t span = e.start + e.length - cursor;
    if (span > 0) {
      const auto *p = reinterpret_cast<const char *>(pane_.SendScintilla(
          QsciScintillaBase::SCI_GETRANGEPOINTER, static_cast<unsigned long>(cursor + delta),
          static_cast<long>(span)));
      piece.append(p, static_cast<size_t>(e.start - cursor));
      oldIncreasing.append(p + (e.start - cursor), e.length);
    }
    piece.append(text);
    cursor = e.start + e.length;
    if (static_cast<std::int64_t>(piece.size()) >= kPiece || k + 1 == n || stopping) {
      PaneReplaceNotice notice(pane_, pieceStart + delta, cursor - pieceStart);
      pane_.SendScintilla(QsciScintillaBase::SCI_SETTARGETRANGE,
                          static_cast<unsigned long>(pieceStart + delta), static_cast<long>(cursor + delta));
      pane_.SendScintilla(QsciScintillaBase::SCI_REPLACETARGET, piece.size(), piece.data());
      notice.done(static_cast<std::int64_t>(piece.size()));
      delta += static_cast<std::int64_t>(piece.size()) - (cursor - pieceStart);
      piece.clear();
      pieceStart = -1;
      if (stopping) {
        made = k + 1;
        break;
      }
    }
  }
  pane_.SendScintilla(QsciScintillaBase::SCI_SETUNDOCOLLECTION, 1UL);
  if (made < n) {
    // The run is the edits made: the first ones made forward; backward, where the pass
    // from the top began, the last ones.
    if (forward) {
      given.edits.resize(made);
      if (!given.sharedText) given.newTexts.resize(newOffset);
    } else {
      given.edits.erase(given.edits.begin(), given.edits.begin() + static_cast<std::ptrdiff_t>(n - made));
      if (!given.sharedText) given.newTexts.erase(0, newOffset);
    }
    n = made;
  }

  // The run as the history keeps it: positions once each edit and those before it are made,
  // old texts in the order made.
  run->edits.resize(n);
  std::int64_t growth = 0;
  for (size_t i = 0; i < n; ++i) {
    const ReplaceRun::Edit &e = given.edits[i];
    run->edits[i] = {forward ? e.start + growth : e.start, e.length, e.newLength};
    growth += static_cast<std::int64_t>(e.newLength) - e.length;
  }
  std::vector<ReplaceRun::Edit>().swap(given.edits);
  if (forward) {
    run->oldTexts = std::move(oldIncreasing);
  } else {
    run->oldTexts.reserve(oldIncreasing.size());
    size_t end = oldIncreasing.size();
    for (const Run::Edit &e : run->edits) {
      end -= e.oldLength;
      run->oldTexts.append(oldIncreasing, end, e.oldLength);
    }
  }
  run->newTexts = std::move(given.newTexts);
  run->applied = n;
  run->oldCursor = run->oldTexts.size();
  run->newCursor = run->sharedText ? 0 : run->newTexts.size();
  pane_.SendScintilla(QsciScintillaBase::SCI_ADDUNDOACTION, run->undoToken(), 0L);
  pane_.SendScintilla(QsciScintillaBase::SCI_ADDUNDOACTION, run->redoToken(), 0L);
  const Run::Edit &last = run->edits.back();
  pane_.SendScintilla(QsciScintillaBase::SCI_SETEMPTYSELECTION,
                      static_cast<unsigned long>(last.position + last.newLength));
  host_.endOwnEdit();
  runs_.push_back(std::move(run));
  return n;
}

ReplaceUndo::Run *ReplaceUndo::find(int id) {
  for (auto &run : runs_)
    if (run->id == id) return run.get();
  return nullptr;
}

void ReplaceUndo::noteStep(int token, bool undo) {
  if (silent_ > 0 || token <= 0) return;
  pending_.push_back({token, undo});
}

void ReplaceUndo::silent(unsigned int message) {
  ++silent_;
  pane_.SendScintilla(message);
  --silent_;
}

void ReplaceUndo::replaceText(std::int64_t position, std::int64_t length, std::string_view utf8) {
  host_.beginOwnEdit();
  pane_.SendScintilla(QsciScintillaBase::SCI_SETUNDOCOLLECTION, 0UL);
  PaneReplaceNotice notice(pane_, position, length);
  pane_.SendScintilla(QsciScintillaBase::SCI_SETTARGETRANGE, static_cast<unsigned long>(position),
                      static_cast<long>(position + length));
  pane_.SendScintilla(QsciScintillaBase::SCI_REPLACETARGET, utf8.size(), utf8.data());
  notice.done(static_cast<std::int64_t>(utf8.size()));
  pane_.SendScintilla(QsciScintillaBase::SCI_SETUNDOCOLLECTION, 1UL);
  host_.endOwnEdit();
}

void ReplaceUndo::takeBack(Run &run) {
  const Run::Edit &e = run.edits[run.applied - 1];
  run.oldCursor -= e.oldLength;
  if (!run.sharedText) run.newCursor -= e.newLength;
  replaceText(e.position, e.newLength,
              std::string_view(run.oldTexts).substr(run.oldCursor, e.oldLength));
  --run.applied;
  // Where an undo of the replacement leaves the caret: after the text it brought back.
  pane_.SendScintilla(QsciScintillaBase::SCI_SETEMPTYSELECTION,
                      static_cast<unsigned long>(e.position + e.oldLength));
}

void ReplaceUndo::makeAgain(Run &run) {
  const Run::Edit &e = run.edits[run.applied];
  replaceText(e.position, e.oldLength, run.newText(run.newCursor, e.newLength));
  run.oldCursor += e.oldLength;
  if (!run.sharedText) run.newCursor += e.newLength;
  ++run.applied;
  pane_.SendScintilla(QsciScintillaBase::SCI_SETEMPTYSELECTION,
                      static_cast<unsigned long>(e.position + e.newLength));
}

void ReplaceUndo::openRedoSide(Run &run) {
  // The run lost Y when an edit dropped the redo side; what stands on the redo side now is
  // dropped too (it was made on the text with all of the run in it), and Y put back.
  runs_.erase(std::remove_if(runs_.begin(), runs_.end(),
                             [&run](const auto &r) { return r.get() != &run && r->applied == 0; }),
              runs_.end());
  pane_.SendScintilla(QsciScintillaBase::SCI_ADDUNDOACTION, run.redoToken(), 0L);
  silent(QsciScintillaBase::SCI_UNDO);
  run.hasRedoStep = true;
}

void ReplaceUndo::settle() {
  std::vector<Step> steps;
  steps.swap(pending_);
  for (const Step &step : steps) {
    Run *run = find(step.token / 2);
    if (!run) continue;
    const bool isX = step.token % 2 == 0;
    const size_t n = run->edits.size();
    if (step.undo) {
      if (run->applied == 0) continue;
      takeBack(*run);
      if (isX && run->applied > 0) {
        silent(QsciScintillaBase::SCI_REDO);  // X back to the undo side
        if (!run->hasRedoStep) openRedoSide(*run);
      } else if (!isX && run->applied == 0) {
        silent(QsciScintillaBase::SCI_UNDO);  // X to the redo side as well
      }
    } else {
      if (run->applied == n) continue;
      makeAgain(*run);
      if (isX && run->applied == n) {
        if (run->hasRedoStep) silent(QsciScintillaBase::SCI_REDO);  // Y as well
      } else if (isX) {
        if (!run->hasRedoStep) openRedoSide(*run);
      } else if (run->applied < n) {
        silent(QsciScintillaBase::SCI_UNDO);  // Y back to the redo side
      }
    }
  }
}

void ReplaceUndo::beforeRecordedEdit() { dropRedoSide(false); }

void ReplaceUndo::dropRedoSide(bool canAddSteps) {
  // Runs standing on the redo side are forgotten, and a run that is part made keeps only
  // what is made. Its Y goes with the redo side; where the next step may be added now, a new
  // Y goes on the undo side in its place, so the run can later be taken back part way
  // without dropping what will then stand on the redo side.
  runs_.erase(std::remove_if(runs_.begin(), runs_.end(), [](const auto &r) { return r->applied == 0; }),
              runs_.end());
  for (auto &run : runs_) {
    if (run->applied == run->edits.size()) continue;
    run->edits.resize(run->applied);
    run->edits.shrink_to_fit();
    run->oldTexts.resize(run->oldCursor);
    if (!run->sharedText) run->newTexts.resize(run->newCursor);
    run->hasRedoStep = canAddSteps;
    if (canAddSteps) {
      // A step that changes no text: the save point, if it is here, moves with it.
      const bool atSavePoint = pane_.SendScintilla(QsciScintillaBase::SCI_GETMODIFY) == 0;
      pane_.SendScintilla(QsciScintillaBase::SCI_ADDUNDOACTION, run->redoToken(), 0L);
      if (atSavePoint) pane_.SendScintilla(QsciScintillaBase::SCI_SETSAVEPOINT);
    }
  }
}

void ReplaceUndo::clear() {
  runs_.clear();
  pending_.clear();
}

void ReplaceUndo::markSaved() {
  for (auto &run : runs_) run->saved = run->applied;
}

bool ReplaceUndo::differsFromSaved() const {
  return std::any_of(runs_.begin(), runs_.end(), [](const auto &r) { return r->applied != r->saved; });
}

std::size_t ReplaceUndo::keptBytes() const {
  std::size_t bytes = 0;
  for (const auto &run : runs_)
    bytes += sizeof(Run) + run->edits.capacity() * sizeof(Run::Edit) + run->oldTexts.capacity() +
             run->newTexts.capacity();
  return bytes;
}
