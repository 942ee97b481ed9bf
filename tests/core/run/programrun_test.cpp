// The run's steps with a fake process side, over a document with fake ports: no window, no
// modal box, no process.
#include "core/run/programrun.h"
#include "tests/core/documentfixture.h"

#include <string>
#include <vector>

namespace {

using ProgramRunTest = DocumentTest;

// Every call that acts goes into the one list steps, so a test can compare their order as well as
// their presence; messages go to shown instead.
struct FakeRun : RunPort {
  std::vector<std::string> steps;
  std::vector<std::string> shown;
  bool starts = true;
  ProgramDocument *renameDuringWait = nullptr;
  void show(const std::string &text) override { shown.push_back(text); }
  void changeFolder(const std::string &folder) override { steps.push_back("cd " + folder); }
  // The batch text is dropped here, so these tests pin only its name and its place in the order.
  void writeBatch(const std::string &name, const std::string &) override {
    steps.push_back("write " + name);
  }
  bool startAndWait(const std::string &name, std::string *reason) override {
    steps.push_back("start " + name);
    if (!starts) *reason = "no such interpreter";
    return starts;
  }
};

// A No to the question ends the command that saves: the run writes nothing more, and the
// close question keeps the document.
TEST_F(ProgramRunTest, NoToAChangeBehindTheDocumentEndsTheRunAndKeepsTheDocument) {
  touch("p.ixo");
  ASSERT_TRUE(doc.open(path("p.ixo")));
  // The file now differs on disk from what doc opened, so a save has to ask before overwriting it.
  put(path("p.ixo"), "their text");
  FakeRun r;
  ProgramRun run(r);
  // One No is for the save inside run(), the other for the save that querySaveChanges() tries
  // after the Yes below.
  port.confirmations = {false, false};
  run.run(doc, "/srv/page.htm");
  EXPECT_TRUE(r.steps.empty());
  port.answers = {FileAnswer::Yes};  // save changes
  EXPECT_FALSE(doc.querySaveChanges());
  EXPECT_EQ(port.warned.size(), 2u);
  EXPECT_EQ(slurp(path("p.ixo")), "their text");
}

TEST_F(ProgramRunTest, RunRefusesWithoutProgramOrRunPage) {
  FakeRun r;
  ProgramRun run(r);
  run.run(doc, "/srv/page.htm");
  // The first run had no file name; this one has a name but an empty run page, hence one message
  // from each, in that order.
  doc.setFileName(path("p.ixo"));
  run.run(doc, "");
  EXPECT_EQ(r.shown, (std::vector<std::string>{
                         "No IXO program !",
                         "No IXO system available - please see:  Tools | Configure."}));
  EXPECT_TRUE(r.steps.empty());
  EXPECT_TRUE(pane.saves.empty());
}

TEST_F(ProgramRunTest, RunSavesChangesFolderWritesTheBatchAndWaits) {
  FakeRun r;
  ProgramRun run(r);
  doc.setFileName(path("p.ixo"));
  run.run(doc, "/srv/page.htm");
  const std::string folder = dir.dir.string();
  // The batch is written and started by its bare name, so the folder must be set first; it is set
  // again after the wait.
  EXPECT_EQ(r.steps, (std::vector<std::string>{"cd " + folder, "write runixo.bat",
                                                "start runixo.bat", "cd " + folder}));
  EXPECT_EQ(pane.saves.size(), 1u);
  EXPECT_TRUE(r.shown.empty());

  r.steps.clear();
  r.starts = false;
  std::string reason;
  run.run(doc, "/srv/page.htm", &reason);
  // The shown text names only the batch; the port's own reason reaches the caller through the
  // string.
  EXPECT_EQ(r.shown, std::vector<std::string>{"Error running:runixo.bat"});
  EXPECT_EQ(reason, "no such interpreter");
}

TEST_F(ProgramRunTest, RunRefusesAPathTheBatchCannotQuoteBeforeWritingAnything) {
  FakeRun r;
  ProgramRun run(r);
  doc.setFileName(path("p.ixo"));
  run.run(doc, "/srv/a\"b.htm");
  ASSERT_EQ(r.shown.size(), 1u);
  EXPECT_TRUE(r.steps.empty());
  // The refusal comes before the save too, not just before the batch.
  EXPECT_TRUE(pane.saves.empty());
}

} // namespace
