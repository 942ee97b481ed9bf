// The document's save, ask and overwrite rules, and the run's steps, with fake ports: no
// window, no modal box.
#include "core/fileerror.h"
#include "core/programfile.h"
#include "editor/document.h"
#include "editor/programrun.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

#include <deque>
#include <fstream>
#include <string>
#include <vector>

namespace {

// Questions are logged before they are answered, so a test can check the wording afterwards. The
// answers are taken from the front of their queues without a check for emptiness, so a test must
// queue one for each question it expects.
struct FakePort : DocumentPort {
  std::deque<FileAnswer> answers;          // to the questions, in turn
  std::deque<bool> confirmations;          // to the Yes/No warnings, in turn
  // Left empty, each stands for a file dialog that was cancelled.
  std::optional<QString> openChoice, saveChoice;
  std::vector<QString> asked, informed, warned;
  QString caption;
  FileAnswer ask(const QString &text) override {
    asked.push_back(text);
    const FileAnswer a = answers.front();
    answers.pop_front();
    return a;
  }
  void inform(const QString &text) override { informed.push_back(text); }
  bool confirm(const QString &text) override {
    warned.push_back(text);
    const bool yes = confirmations.front();
    confirmations.pop_front();
    return yes;
  }
  std::optional<QString> chooseFileToOpen() override { return openChoice; }
  std::optional<QString> chooseFileToSave() override { return saveChoice; }
  void showCaption(const QString &c) override { caption = c; }
};

// Saves its text as the real pane does, through the safe save.
struct FakePane : DocumentPane {
  std::string text = "x\n";
  bool modified = false;
  std::vector<std::string> saves, loads;
  void clear() override { text.clear(); }
  // Only the path is noted: text and flag stay as they were, so a change of the flag after an open
  // comes from the document.
  void load(const std::string &path) override { loads.push_back(path); }
  // The path is logged before the write, so an attempt counts even if the write throws. The flag
  // is left alone here; clearing it is up to the document.
  FileIdentity save(const std::string &path) override {
    saves.push_back(path);
    FileIdentity written;
    writeFileSafely(path, text, &written);
    return written;
  }
  bool isModified() const override { return modified; }
  void setModified(bool m) override { modified = m; }
};

// The members are built in this order and destroyed in reverse: doc is constructed from port and
// pane, so it must stay below them.
struct DocumentTest : ::testing::Test {
  QTemporaryDir dir;
  FakePort port;
  FakePane pane;
  ProgramDocument doc{port, pane};
  QString path(const char *name) const { return dir.filePath(QString::fromLatin1(name)); }
  // The unnamed stream is closed at the end of the statement, so the file is on disk when the next
  // line of the test runs.
  void touch(const char *name) { std::ofstream(path(name).toStdString()) << "old"; }
};

TEST_F(DocumentTest, SaveChangesAnswersDecideWhetherTheDocumentMayGo) {
  const struct {
    const char *intent;
    FileAnswer answer;
    bool mayGo;
    size_t saves;
  } rows[] = {
      {"yes saves and lets go", FileAnswer::Yes, true, 1},
      {"no lets go unsaved", FileAnswer::No, true, 0},
      {"cancel keeps it", FileAnswer::Cancel, false, 0},
      {"any other answer lets go", FileAnswer::Other, true, 0},
  };
  // Fresh fakes for each row keep the counts of saves and questions from adding up across rows.
  for (const auto &r : rows) {
    FakePane p;
    FakePort q;
    ProgramDocument d(q, p);
    d.setFileName(path("p.ixo"));
    p.modified = true;
    q.answers = {r.answer};
    EXPECT_EQ(d.querySaveChanges(), r.mayGo) << r.intent;
    EXPECT_EQ(p.saves.size(), r.saves) << r.intent;
    ASSERT_EQ(q.asked.size(), 1u) << r.intent;
    EXPECT_EQ(q.asked[0], QStringLiteral("Save changes to p.ixo?")) << r.intent;
  }
}

// Each half lacks one condition for the question: first a name, then a change. No answer is
// queued, as none may be taken.
TEST_F(DocumentTest, NothingIsAskedForAnUnnamedOrUnchangedDocument) {
  pane.modified = true;
  EXPECT_TRUE(doc.querySaveChanges());
  doc.setFileName(path("p.ixo"));
  pane.modified = false;
  EXPECT_TRUE(doc.querySaveChanges());
  EXPECT_TRUE(port.asked.empty());
}

// The queued Yes answers the question about saving; saveChoice is still empty, so Save As ends as
// cancelled and the whole query gives false.
TEST_F(DocumentTest, UntitledIsSavedThroughSaveAsAndItsCancelKeepsTheDocument) {
  doc.setFileName(path("Untitled"));
  pane.modified = true;
  port.answers = {FileAnswer::Yes};  // save changes
  EXPECT_FALSE(doc.querySaveChanges());  // the Save As dialog was cancelled
  EXPECT_TRUE(pane.saves.empty());
  EXPECT_EQ(doc.fileName(), path("Untitled"));
}

TEST_F(DocumentTest, SaveAsAsksBeforeOverwritingAndWritesOnlyOnYes) {
  touch("taken.ixo");
  port.saveChoice = path("taken.ixo");
  // Each refusal comes back from saveAs unchanged, and the document stays unnamed, so the next
  // round starts from the same state.
  for (FileAnswer no : {FileAnswer::No, FileAnswer::Cancel, FileAnswer::Other}) {
    port.answers = {no};
    EXPECT_EQ(doc.saveAs(), no);
    EXPECT_TRUE(pane.saves.empty());
    EXPECT_EQ(doc.fileName(), QString());
  }
  EXPECT_EQ(port.asked.back(), QStringLiteral("taken.ixo already exists. OK to overwrite?"));
  port.answers = {FileAnswer::Yes};
  pane.modified = true;
  EXPECT_EQ(doc.saveAs(), FileAnswer::Yes);
  EXPECT_EQ(doc.fileName(), path("taken.ixo"));
  EXPECT_EQ(port.caption, QStringLiteral("ixoed : [taken.ixo]"));
  EXPECT_FALSE(pane.modified);

  port.saveChoice = path("new.ixo");  // not there: no question
  // Four questions by now, three refused and one accepted; the count must stay the same for a name
  // not yet on disk.
  const size_t questions = port.asked.size();
  EXPECT_EQ(doc.saveAs(), FileAnswer::Yes);
  EXPECT_EQ(port.asked.size(), questions);
  port.saveChoice.reset();
  EXPECT_EQ(doc.saveAs(), FileAnswer::Cancel);
}

TEST_F(DocumentTest, OpenLoadsAnExistingFileMarkedChangedOrSaysItIsNotThere) {
  EXPECT_FALSE(doc.open(path("gone.ixo")));
  ASSERT_EQ(port.informed.size(), 1u);
  EXPECT_EQ(port.informed[0], QStringLiteral("Cannot open! gone.ixo not found."));
  EXPECT_TRUE(pane.loads.empty());

  touch("p.ixo");
  EXPECT_TRUE(doc.open(path("p.ixo")));
  EXPECT_EQ(pane.loads, std::vector<std::string>{path("p.ixo").toStdString()});
  EXPECT_EQ(doc.fileName(), path("p.ixo"));
  // The fake's load does not set the flag, so the document itself marks the opened file as
  // changed.
  EXPECT_TRUE(pane.modified);
}

// Actions go into one log, so their order can be compared as a whole; messages are kept apart, so
// a refusal shows as a message with no steps. The batch's content is not recorded.
struct FakeRun : RunPort {
  std::vector<std::string> steps;
  std::vector<QString> shown;
  bool starts = true;
  ProgramDocument *renameDuringWait = nullptr;
  void show(const QString &text) override { shown.push_back(text); }
  void changeFolder(const std::string &folder) override { steps.push_back("cd " + folder); }
  void writeBatch(const std::string &name, const std::string &) override {
    steps.push_back("write " + name);
  }
  bool startAndWait(const QString &name) override {
    steps.push_back("start " + name.toStdString());
    return starts;
  }
};

TEST_F(DocumentTest, RunRefusesWithoutProgramOrRunPage) {
  FakeRun r;
  ProgramRun run(r);
  run.run(doc, QStringLiteral("/srv/page.htm"));
  doc.setFileName(path("p.ixo"));
  // The name is set now and the run page is empty, so the second message has a different cause
  // from the first.
  run.run(doc, QString());
  EXPECT_EQ(r.shown, (std::vector<QString>{
                         QStringLiteral("No IXO program !"),
                         QStringLiteral("No IXO system available - please see:  Tools | Configure.")}));
  EXPECT_TRUE(r.steps.empty());
  EXPECT_TRUE(pane.saves.empty());
}

TEST_F(DocumentTest, RunSavesChangesFolderWritesTheBatchAndWaits) {
  FakeRun r;
  ProgramRun run(r);
  doc.setFileName(path("p.ixo"));
  run.run(doc, QStringLiteral("/srv/page.htm"));
  const std::string folder = dir.path().toStdString();
  // The folder is entered again after the wait, so a program that moved elsewhere does not change
  // where the editor stands.
  EXPECT_EQ(r.steps, (std::vector<std::string>{"cd " + folder, "write runixo.bat",
                                                "start runixo.bat", "cd " + folder}));
  // The test never marks the pane as changed, yet one save is expected: a run writes the program
  // whatever the flag says.
  EXPECT_EQ(pane.saves.size(), 1u);
  EXPECT_TRUE(r.shown.empty());

  r.steps.clear();
  r.starts = false;
  run.run(doc, QStringLiteral("/srv/page.htm"));
  EXPECT_EQ(r.shown, std::vector<QString>{QStringLiteral("Error running:runixo.bat")});
}

TEST_F(DocumentTest, RunRefusesAPathTheBatchCannotQuoteBeforeWritingAnything) {
  FakeRun r;
  ProgramRun run(r);
  doc.setFileName(path("p.ixo"));
  // The double quote inside the path is what gets it refused. Only the number of messages is
  // checked, not the wording; the empty logs show that the refusal comes before the save and the
  // change of folder.
  run.run(doc, QStringLiteral("/srv/a\"b.htm"));
  ASSERT_EQ(r.shown.size(), 1u);
  EXPECT_TRUE(r.steps.empty());
  EXPECT_TRUE(pane.saves.empty());
}

} // namespace
