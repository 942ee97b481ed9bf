// The editor's main window for the benchmarks that measure through it.
#pragma once

#include "editor/tovicode.h"

#include <QDir>
#include <QString>

#include <memory>

namespace bench {

// The main window at its designed size, shown (the caller's QApplication on the offscreen
// platform), its document named so that no question about unsaved changes stops a run.
inline std::unique_ptr<TMainForm> shownMainWindow() {
  auto window = std::make_unique<TMainForm>(QDir::tempPath());
  window->resize(861, 638);
  window->show();
  window->SetProgramFileName(QStringLiteral("bench.ixo"));
  return window;
}

}  // namespace bench
