// How long the help viewer takes to show a document of many paragraphs, up to the most the
// reader reads (rtf::MaxParagraphs): each round opens it and waits until it has been drawn.
//   viewer_bench [rounds]
#include "core/rtf/rtfreader.h"
#include "editor/tools/helpFormrtf.h"
#include "editor/tools/viewercommands.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

int main(int argc, char **argv) {
  QApplication app(argc, argv);
  const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3;
  QTemporaryDir dir;
  for (const std::size_t paragraphs : {std::size_t{1000}, std::size_t{10000}, rtf::MaxParagraphs}) {
    // Half of them a line of text, half empty, as in a help document with blank lines.
    QByteArray rtf("{\\rtf1\\ansi{\\fonttbl{\\f0\\fswiss Arial;}}\\f0\\fs20 ");
    for (std::size_t i = 0; i < paragraphs; ++i)
      rtf += (i % 2) ? "\\par " : "Words of a help text, with {\\b bold} in them.\\par ";
    QFile file(dir.filePath(QStringLiteral("helpfile.rtf")));
    if (!file.open(QIODevice::WriteOnly) || file.write(rtf + "}") < 0) return 1;
    file.close();
    std::vector<qint64> times;
    for (int r = 0; r < rounds; ++r) {
      QWidget owner;
      QElapsedTimer timer;
      timer.start();
      openHelpViewer(&owner, dir.path());
      if (HelpForm) HelpForm->repaint();
      app.processEvents();
      times.push_back(timer.elapsed());
    }
    std::sort(times.begin(), times.end());
    std::printf("%zu paragraphs: shown in %lld ms (median of %d)\n", paragraphs,
                static_cast<long long>(times[times.size() / 2]), rounds);
  }
  return 0;
}
