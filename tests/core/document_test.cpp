// The document's save, ask and overwrite rules, with fake ports.
#include "tests/core/documentfixture.h"

#include <chrono>
#include <functional>
#include <map>
#include <sys/stat.h>

namespace {

// Every name in a folder with what it holds, or where it leads for a link.
std::map<std::string, std::string> filesIn(const fs::path &dir) {
  std::map<std::string, std::string> files;
  for (const auto &e : fs::directory_iterator(dir))
    files[e.path().filename()] =
        fs::is_symlink(e.symlink_status()) ? "-> " + fs::read_symlink(e.path()).string() : slurp(e.path());
  return files;
}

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
    EXPECT_EQ(q.asked[0], "Save changes to p.ixo?") << r.intent;
  }
}

TEST_F(DocumentTest, NothingIsAskedForAnUnnamedOrUnchangedDocument) {
  pane.modified = true;
  EXPECT_TRUE(doc.querySaveChanges());
  doc.setFileName(path("p.ixo"));
  pane.modified = false;
  EXPECT_TRUE(doc.querySaveChanges());
  EXPECT_TRUE(port.asked.empty());
}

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
  for (FileAnswer no : {FileAnswer::No, FileAnswer::Cancel, FileAnswer::Other}) {
    port.answers = {no};
    EXPECT_EQ(doc.saveAs(), no);
    EXPECT_TRUE(pane.saves.empty());
    EXPECT_EQ(doc.fileName(), "");
  }
  EXPECT_EQ(port.asked.back(), ("taken.ixo already exists. OK to overwrite?"));
  port.answers = {FileAnswer::Yes};
  pane.modified = true;
  EXPECT_EQ(doc.saveAs(), FileAnswer::Yes);
  EXPECT_EQ(doc.fileName(), path("taken.ixo"));
  EXPECT_EQ(port.caption, ("ixoed : [taken.ixo]"));
  EXPECT_FALSE(pane.modified);

  port.saveChoice = path("new.ixo");  // not there: no question
  const size_t questions = port.asked.size();
  EXPECT_EQ(doc.saveAs(), FileAnswer::Yes);
  EXPECT_EQ(port.asked.size(), questions);
  port.saveChoice.reset();
  EXPECT_EQ(doc.saveAs(), FileAnswer::Cancel);
}

// Save As onto the open file itself, changed behind the document: the overwrite question, then
// the question about the change; another name is asked about by the first alone.
TEST_F(DocumentTest, SaveAsOntoTheOpenFileAsksAboutTheChangeToo) {
  touch("p.ixo");
  touch("other.ixo");
  ASSERT_TRUE(doc.open(path("p.ixo")));
  put(path("p.ixo"), "their text");
  port.saveChoice = path("p.ixo");
  port.answers = {FileAnswer::Yes};
  port.confirmations = {false};
  EXPECT_EQ(doc.saveAs(), FileAnswer::No);
  EXPECT_EQ(port.asked.size(), 1u);
  EXPECT_EQ(port.warned.size(), 1u);
  EXPECT_EQ(slurp(path("p.ixo")), "their text");

  port.saveChoice = path("other.ixo");
  port.answers = {FileAnswer::Yes};
  EXPECT_EQ(doc.saveAs(), FileAnswer::Yes);
  EXPECT_EQ(port.warned.size(), 1u);
  EXPECT_EQ(slurp(path("other.ixo")), pane.text);
}

// Save As onto a FIFO, a device or a folder would replace it with a file (or wait for a
// reader): refused with a message naming it, and it stays.
TEST_F(DocumentTest, SaveAsOntoWhatIsNoRegularFileIsRefused) {
  doc.setFileName(path("p.ixo"));
  const fs::path fifo = path("fifo.ixo");
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
  fs::create_symlink("/dev/null", path("device.ixo"));
  for (const char *name : {"fifo.ixo", "device.ixo"}) {
    port.saveChoice = path(name);
    EXPECT_EQ(doc.saveAs(), FileAnswer::Cancel);
    EXPECT_EQ(port.informed.back(),
              "Cannot save to\n" + path(name) +
                  "\nbecause it is not a regular file (it is a folder, a FIFO or a device).");
  }
  EXPECT_TRUE(port.asked.empty());
  EXPECT_TRUE(pane.saves.empty());
  EXPECT_EQ(doc.fileName(), path("p.ixo"));
  EXPECT_TRUE(fs::is_fifo(fifo));
  EXPECT_TRUE(fs::is_character_file(path("device.ixo")));
}

TEST_F(DocumentTest, OpenLoadsAnExistingFileMarkedChangedOrSaysItIsNotThere) {
  EXPECT_FALSE(doc.open(path("gone.ixo")));
  ASSERT_EQ(port.informed.size(), 1u);
  EXPECT_EQ(port.informed[0], ("Cannot open! gone.ixo not found."));
  EXPECT_TRUE(pane.loads.empty());

  // There, but nothing a read would end in (or a link to nothing, which is not there).
  ASSERT_EQ(::mkfifo(path("fifo.ixo").c_str(), 0644), 0);
  fs::create_symlink("/dev/zero", path("device.ixo"));
  fs::create_directory(path("folder.ixo"));
  fs::create_symlink(path("nowhere.ixo"), path("dangling.ixo"));
  for (const char *name : {"fifo.ixo", "device.ixo", "folder.ixo"}) {
    EXPECT_FALSE(doc.open(path(name)));
    EXPECT_EQ(port.informed.back(), "Cannot open file " + std::string(name) + ": it is not a regular file.");
  }
  EXPECT_FALSE(doc.open(path("dangling.ixo")));
  EXPECT_EQ(port.informed.back(), "Cannot open! dangling.ixo not found.");
  EXPECT_TRUE(pane.loads.empty());
  EXPECT_TRUE(fs::is_fifo(path("fifo.ixo")));

  touch("p.ixo");
  EXPECT_TRUE(doc.open(path("p.ixo")));
  EXPECT_EQ(pane.loads, std::vector<std::string>{path("p.ixo")});
  EXPECT_EQ(doc.fileName(), path("p.ixo"));
  EXPECT_TRUE(pane.modified);
}

// What others do to the open file between its open and the next save, and what the save
// then asks and leaves on disk for each answer.
TEST_F(DocumentTest, ChangesBehindTheDocumentAreAskedAboutBeforeAWrite) {
  const std::string since = " since it was opened or saved. ";
  const std::string overwrite = "Overwrite it with the text in the editor?";
  const std::string changed = "p.ixo was changed by another program" + since + overwrite;
  const struct Row {
    const char *intent;
    std::function<void(const fs::path &dir)> act;
    std::function<std::string(const fs::path &dir)> question;  // empty: none asked
    const char *writtenTo;  // where Yes writes
  } rows[] = {
      {"nothing happened", [](const fs::path &) {}, [](const fs::path &) { return std::string(); },
       "p.ixo"},
      {"another program wrote it", [](const fs::path &d) { put(d / "p.ixo", "their text"); },
       [&](const fs::path &) { return changed; }, "p.ixo"},
      {"the same size, later",
       [](const fs::path &d) {
         put(d / "p.ixo", "OLD");
         fs::last_write_time(d / "p.ixo", fs::last_write_time(d / "p.ixo") + std::chrono::seconds(5));
       },
       [&](const fs::path &) { return changed; }, "p.ixo"},
      {"another file renamed over it",
       [](const fs::path &d) {
         put(d / "new", "old");
         fs::rename(d / "new", d / "p.ixo");
       },
       [&](const fs::path &) { return changed; }, "p.ixo"},
      // The person who agrees has the file the link leads to written.
      {"swapped for a link to a file",
       [](const fs::path &d) {
         fs::rename(d / "p.ixo", d / "moved");
         fs::create_symlink(d / "victim", d / "p.ixo");
       },
       [&](const fs::path &d) {
         return "p.ixo was replaced by a symbolic link to " + (fs::canonical(d) / "victim").string() +
                since + overwrite;
       },
       "victim"},
      // A link leading nowhere is replaced by the file, never followed.
      {"swapped for a link leading nowhere",
       [](const fs::path &d) {
         fs::remove(d / "p.ixo");
         fs::create_symlink(d / "nowhere", d / "p.ixo");
       },
       [&](const fs::path &d) {
         return "p.ixo was replaced by a symbolic link to " + (d / "nowhere").string() + since + overwrite;
       },
       "p.ixo"},
      {"removed", [](const fs::path &d) { fs::remove(d / "p.ixo"); },
       [&](const fs::path &) { return "p.ixo was removed" + since + "Save the text in the editor under its name again?"; },
       "p.ixo"},
  };
  for (const Row &r : rows) {
    for (const bool yes : {false, true}) {
      SCOPED_TRACE(std::string(r.intent) + (yes ? ", yes" : ", no"));
      TemporaryFolder here;
      const fs::path &d = here.dir;
      put(d / "p.ixo", "old");
      put(d / "victim", "victim");
      FakePort q;
      FakePane p;
      p.text = "mine";
      ProgramDocument document(q, p);
      ASSERT_TRUE(document.open(here.path("p.ixo")));
      r.act(d);
      const auto before = filesIn(d);
      q.confirmations = {yes};
      const FileAnswer answer = document.save();
      const std::string question = r.question(d);
      if (question.empty()) {
        EXPECT_TRUE(q.warned.empty());
      } else {
        ASSERT_EQ(q.warned.size(), 1u);
        EXPECT_EQ(q.warned[0], question);
      }
      if (!question.empty() && !yes) {
        EXPECT_EQ(answer, FileAnswer::No);
        EXPECT_EQ(filesIn(d), before);
        continue;
      }
      EXPECT_EQ(answer, FileAnswer::Yes);
      EXPECT_EQ(slurp(d / r.writtenTo), "mine");
      EXPECT_FALSE(fs::exists(d / "nowhere"));
      // Its own write is no change: the next save asks nothing.
      q.warned.clear();
      EXPECT_EQ(document.save(), FileAnswer::Yes);
      EXPECT_TRUE(q.warned.empty());
    }
  }
}

} // namespace
