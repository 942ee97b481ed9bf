// A file dialog that remembers the name chosen in it last time (TOpenDialog and TSaveDialog
// on Windows). The system's own dialog where the platform offers one (always on Windows, the
// desktop's on Linux), Qt's otherwise.
#pragma once

#include <QString>

#include <optional>
#include <string>

class QWidget;

// The path a person chose in Qt's dialog, as the file system names it. The dialog shows a
// name that is not UTF-8 with replacement characters and returns it so; each such part is
// taken to be the one entry of its folder that shows that way (kept as its bytes, see
// platform/filenames.h). A part that matches no entry, or several, stays as it is.
QString fileSystemNameOfChosen(const QString &chosen);

class FileDialog {
public:
  enum class Mode { Open, Save };

  // `filterText` is the description as shown; `patterns` the name patterns it stands for
  // ("*.html *.htm").
  FileDialog(Mode mode, QString title, QString filterText, QString patterns);

  void setTitle(const QString &title) { title_ = title; }
  // The name the dialog starts with (empty: none).
  void setFileName(const QString &name) { fileName_ = name; }
  QString fileName() const { return fileName_; }
  // The folder the dialog starts in while it has no name to start with (empty: the user's
  // documents folder, else the home folder). Never the folder the editor works in: that is
  // the hidden per-user one, where a student would not find the file again.
  void setStartFolder(const QString &folder) { startFolder_ = folder; }
  // The start folder: the one the file `path` (the file system's bytes) lies in; empty: none.
  void setStartFolderOf(const std::string &path);

  // Shows the dialog modally; the chosen full path, or nothing when it is cancelled. A name
  // typed without an extension is used as typed; an existing file is not warned about.
  std::optional<QString> execute(QWidget *parent);
  // The same, the chosen path as the file system's bytes.
  std::optional<std::string> chooseFileSystemPath(QWidget *parent);

private:
  Mode mode_;
  QString title_;
  QString filterText_;
  QString patterns_;
  QString fileName_;
  QString startFolder_;
};

// The user's documents folder where it exists, else the home folder.
QString documentsFolder();
