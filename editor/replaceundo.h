// Replace All runs in the pane's undo history, each replacement undoable on its own, kept in
// a compact form: Scintilla would keep three undo actions and two copies of text for each
// replacement (about 170 bytes), a run keeps its positions and texts (about 20 bytes).
//
// A run is made with undo collection off and stands in Scintilla's history as two container
// actions of its own, X and Y, each a step. With `applied` of its n replacements made:
//   all made       [... X Y] [...]      (without Y, see below: [... X] [...])
//   some made      [... X]   [Y ...]
//   none made      [...]     [X Y ...]
// (undo side, then redo side). Scintilla's undo or redo of X or Y tells the run to take back
// or make again one replacement; X or Y is then moved back with an undo or redo that the run
// does not answer, so that the next undo and the next redo both reach the run again while it
// is part made. Every other edit, recorded as usual, goes between these steps.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class QsciScintillaBase;

// A Replace All run as the find-and-replace walk hands it over.
struct ReplaceRun {
  struct Edit {
    std::int64_t start;        // in the pane's text as it was before the run (UTF-8 bytes)
    std::uint32_t length;      // bytes replaced
    std::uint32_t newLength;   // bytes put in
  };
  // In the order made: increasing positions (a forward walk) or decreasing (a backward one).
  std::vector<Edit> edits;
  // The texts put in, one after another; just one when every replacement puts in the same.
  std::string newTexts;
  bool sharedText = true;

  void add(std::int64_t start, std::uint32_t length, std::string_view utf8);
};

// Told how many of a run's replacements are made, of how many; false stops the run there.
using ReplaceProgress = std::function<bool(std::size_t done, std::size_t total)>;

class ReplaceUndo {
public:
  // Edits of the pane made by the history itself are bracketed by these, so that the pane
  // does not take them for the user's.
  struct Host {
    virtual ~Host() = default;
    virtual void beginOwnEdit() = 0;
    virtual void endOwnEdit() = 0;
  };

  ReplaceUndo(QsciScintillaBase &pane, Host &host);
  ~ReplaceUndo();

  // Makes a run's replacements, and puts the run into the undo history. Not while an undo
  // group is open: the run must be steps of its own. `progress`, when given, hears of them
  // as they are made; when it answers false, the replacements are made up to the end of the
  // piece of text being put in and the rest dropped (on a backward run the ones nearest the
  // text's start are those made). Gives how many were made.
  std::size_t apply(ReplaceRun run, const ReplaceProgress &progress = {});

  // A step of the history reported by the pane (an undo or redo of a container action).
  // The answer waits for settle(): Scintilla takes no edit while it undoes.
  void noteStep(int token, bool undo);
  bool hasPendingSteps() const { return !pending_.empty(); }
  // Answers the steps noted; the caret moves as an undo or redo of the replacement would.
  void settle();

  // An edit recorded as usual follows: Scintilla's redo side is dropped with it.
  void beforeRecordedEdit();
  // The undo history was emptied.
  void clear();
  // The save point was set here / whether the text differs from the one at the save point
  // while Scintilla's save point does not tell.
  void markSaved();
  bool differsFromSaved() const;

  // The bytes the history keeps (for measurements).
  std::size_t keptBytes() const;

private:
  struct Run;
  Run *find(int id);
  void silent(unsigned int message);
  void replaceText(std::int64_t position, std::int64_t length, std::string_view utf8);
  void takeBack(Run &run);
  void makeAgain(Run &run);
  void dropRedoSide(bool canAddSteps);
  // Puts Y on the redo side of a run that is part made.
  void openRedoSide(Run &run);

  QsciScintillaBase &pane_;
  Host &host_;
  std::vector<std::unique_ptr<Run>> runs_;
  struct Step {
    int token;
    bool undo;
  };
  std::vector<Step> pending_;
  int nextId_ = 1;
  // Undo and redo done by the history itself, which it does not answer.
  int silent_ = 0;
};
