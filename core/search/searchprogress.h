// How a long search or replace run reports how far it has come, and learns that the user
// wants it stopped. The walk stays free of any window; the editor shows a progress dialog.
#pragma once

class SearchProgress {
public:
  virtual ~SearchProgress() = default;
  // Told often during a run: `done` of the `total` lines of the range are behind the walk,
  // and then, where the replacements are made after it, `done` of the `total` replacements.
  // Gives false when the run is to stop now (the user cancelled it).
  virtual bool advance(int done, int total) = 0;
};
