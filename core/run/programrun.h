// One run of the program: save it, make its folder current, write runixo.bat there, start
// the batch and wait for it. The process side (folder, batch file, start and wait) and the
// messages come through RunPort, so the steps and their messages are tested with a fake.
// Paths are the file system's bytes with the system's separators; texts are UTF-8.
#pragma once

#include <string>

class ProgramDocument;

class RunPort {
public:
  virtual ~RunPort() = default;
  // A plain message box.
  virtual void show(const std::string &text) = 0;
  // SetCurrentDirectory. Throws FileError.
  virtual void changeFolder(const std::string &folder) = 0;
  // Writes the batch file `name` in the current folder (never through a symbolic link).
  // Throws FileError.
  virtual void writeBatch(const std::string &name, const std::string &bytes) = 0;
  // Starts the batch file through the command interpreter and returns when its process has
  // ended or the window has closed; false, with `reason` set, when it could not be started.
  virtual bool startAndWait(const std::string &fileName, std::string *reason) = 0;
};

class ProgramRun {
public:
  explicit ProgramRun(RunPort &port) : port_(port) {}

  // The Run command for the document with the configured run page (empty: none). Refuses
  // with a message without a program file, without a run page, for a path the batch file
  // cannot quote and for a symbolic link in the place of a file the run writes. Throws
  // FileError when the save, the folder change or the batch file fails. A batch that cannot be
  // started is reported as "Error running:runixo.bat"; `startFailure`, when given, gets the
  // system's reason.
  void run(ProgramDocument &document, const std::string &runPagePath,
           std::string *startFailure = nullptr);

private:
  RunPort &port_;
};
