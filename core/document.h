// The program document: the open file's name and the save, ask and overwrite rules of New,
// Open, Save, Save As and the close query. No widgets: the window's questions and file
// dialogs come through DocumentPort, the pane's text through DocumentPane, so the rules are
// tested with fakes. Paths are the file system's bytes with the system's separators; texts
// are UTF-8.
#pragma once

#include "platform/filesystem.h"

#include <optional>
#include <string>
#include <string_view>

// The answer to a question about a file, and how a save ended.
enum class FileAnswer {
  Yes,     // also: the file was written
  No,
  Cancel,  // also: the box or the dialog was closed without an answer
  Other,
};

// The questions, messages and file dialogs the document needs from its window.
class DocumentPort {
public:
  virtual ~DocumentPort() = default;
  // A box with Yes, No and Cancel.
  virtual FileAnswer ask(const std::string &text) = 0;
  // An information box with OK.
  virtual void inform(const std::string &text) = 0;
  // A warning box with Yes and No, No the default: true for Yes.
  virtual bool confirm(const std::string &text) = 0;
  // The Open and the Save As dialog: the chosen full path, or nothing when cancelled.
  virtual std::optional<std::string> chooseFileToOpen() = 0;
  virtual std::optional<std::string> chooseFileToSave() = 0;
  // The document's name changed: the window shows `caption` as its title.
  virtual void showCaption(const std::string &caption) = 0;
};

// The pane that holds the document's text.
class DocumentPane {
public:
  virtual ~DocumentPane() = default;
  virtual void clear() = 0;
  // Throws FileError.
  virtual void load(const std::string &path) = 0;
  // The text as the file's bytes, for the document to save.
  virtual std::string fileBytes() const = 0;
  virtual bool isModified() const = 0;
  virtual void setModified(bool modified) = 0;
};

class ProgramDocument {
public:
  // Saves through `files` (core/safesave.h).
  ProgramDocument(DocumentPort &port, DocumentPane &pane, FileSystem &files = realFileSystem())
      : port_(port), pane_(pane), files_(files) {}

  // The open program file's full path, empty while none is named.
  const std::string &fileName() const { return fileName_; }
  bool isNamed() const { return !fileName_.empty(); }

  // Names the document and shows its caption.
  void setFileName(const std::string &path);
  // An empty, unchanged, unnamed document.
  void reset();
  // Writes the pane to the named file and marks it unchanged; nothing while none is named.
  // When the file was changed, replaced, removed or turned into a link since the document
  // last read or wrote it, asks first: false when the answer is No and nothing was written.
  // Throws FileError with the safe save's failure text (the window shows it).
  bool write();
  // The question `format` ("%s" for the file name part of `path`) with Yes, No, Cancel.
  FileAnswer askAboutFile(const std::string &path, std::string_view format);
  // Before the document is let go: true when it may go (saved, not to be saved, unchanged
  // or unnamed), false when the person cancelled or the save did not write the file.
  bool querySaveChanges();
  // Save: through Save As for a file named "Untitled", else written: Yes; No when the
  // question before overwriting another program's change was answered No.
  FileAnswer save();
  // Save As: Cancel for a cancelled dialog, and for an existing target that is not a regular
  // file (with a message); for an existing file the answer to the overwrite question; the
  // file is named and written only on Yes (and then No when write() wrote nothing).
  FileAnswer saveAs();
  // Open's steps after the dialog: loads an existing file and names the document (marked
  // changed until saved), or says that it is not there and returns false. Throws FileError
  // when the file cannot be read.
  bool open(const std::string &path);

private:
  // Whether the file may be written: unchanged since it was last read or written by the
  // document, or the person said so.
  bool mayOverwrite(const std::string &path);
  void remember(const FileIdentity &identity);

  DocumentPort &port_;
  DocumentPane &pane_;
  FileSystem &files_;
  std::string fileName_;
  // What the document last read or wrote, and under which name.
  std::string knownName_;
  FileIdentity known_;
};
