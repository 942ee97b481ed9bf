// The parts of a path, with the separators of each host: the file name and folder, the run
// page beside a program, the folders on the way to a folder.
#include "core/pathparts.h"
#include "core/run/runbatch.h"
#include "platform/hostsyntax.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The one separator between folder and name is dropped, but a root or a doubled separator is kept
// whole: "/prog.ixo" gives "/", and "//srv//x.htm" gives "//srv//". A path that ends in a
// separator has an empty name.
TEST(PathParts, FileNameAndFolder) {
  const struct {
    const char *path, *name, *folder;
  } cases[] = {
      {"/home/ann/prog.ixo", "prog.ixo", "/home/ann"},
      {"/prog.ixo", "prog.ixo", "/"},
      {"prog.ixo", "prog.ixo", ""},
      {"/home/ann/", "", "/home/ann"},
      {"//srv//x.htm", "x.htm", "//srv//"},
      {"", "", ""},
  };
  for (const auto &c : cases) {
    EXPECT_EQ(fileNamePart(c.path, kPosixSyntax), c.name) << c.path;
    EXPECT_EQ(folderPart(c.path, kPosixSyntax), c.folder) << c.path;
  }
  // A separator goes in only where the folder does not already end in one. An empty folder adds
  // none, as a leading "/" would turn a relative name into one at the root.
  EXPECT_EQ(joinPath("/run", "ixoed.ini", kPosixSyntax), "/run/ixoed.ini");
  EXPECT_EQ(joinPath("/", "ixoed.ini", kPosixSyntax), "/ixoed.ini");
  EXPECT_EQ(joinPath("", "ixoed.ini", kPosixSyntax), "ixoed.ini");
}

struct PathRow {
  const HostSyntax *syntax;
  std::string path;
  std::string folder;
  std::string name;
  // Spelled out in full, because it is not always what joinPath would give: for the folder "/" the
  // page is "//ixorunpage.htm", and for an empty folder it is "/ixorunpage.htm".
  std::string page;
};

TEST(PathParts, FolderNameAndRunPageFollowTheHostsSeparators) {
  const PathRow rows[] = {
      {&kPosixSyntax, "/home/ann/prog.ixo", "/home/ann", "prog.ixo", "/home/ann/ixorunpage.htm"},
      {&kPosixSyntax, "/prog.ixo", "/", "prog.ixo", "//ixorunpage.htm"},
      {&kPosixSyntax, "a//b.ixo", "a//", "b.ixo", "a///ixorunpage.htm"},
      {&kPosixSyntax, "prog.ixo", "", "prog.ixo", "/ixorunpage.htm"},
      // On POSIX "\" and ":" are ordinary characters of a name.
      {&kPosixSyntax, "/x/C:\\a b\\p.ixo", "/x", "C:\\a b\\p.ixo", "/x/ixorunpage.htm"},
      {&kWindowsSyntax, "C:\\Users\\ann\\prog.ixo", "C:\\Users\\ann", "prog.ixo",
       "C:\\Users\\ann\\ixorunpage.htm"},
      {&kWindowsSyntax, "C:\\prog.ixo", "C:\\", "prog.ixo", "C:\\\\ixorunpage.htm"},
      {&kWindowsSyntax, "C:prog.ixo", "C:", "prog.ixo", "C:ixorunpage.htm"},
      {&kWindowsSyntax, "C:/ixo/a b/p.ixo", "C:/ixo/a b", "p.ixo", "C:/ixo/a b\\ixorunpage.htm"},
      {&kWindowsSyntax, "\\\\server\\share\\p.ixo", "\\\\server\\share", "p.ixo",
       "\\\\server\\share\\ixorunpage.htm"},
      {&kWindowsSyntax, "D:\\50% & more\\p.ixo", "D:\\50% & more", "p.ixo",
       "D:\\50% & more\\ixorunpage.htm"},
      {&kWindowsSyntax, "p.ixo", "", "p.ixo", "\\ixorunpage.htm"},
  };
  for (const PathRow &row : rows) {
    // Names the path in a failure of any of the four checks below, which do not print it
    // themselves.
    SCOPED_TRACE(row.path);
    EXPECT_EQ(folderPart(row.path, *row.syntax), row.folder);
    // Both functions are held to the same column, so a change to how one of them cuts a path has
    // to be made in the other too.
    EXPECT_EQ(programFolder(row.path, *row.syntax), row.folder);
    EXPECT_EQ(fileNamePart(row.path, *row.syntax), row.name);
    EXPECT_EQ(runPagePathFor(row.path, *row.syntax), row.page);
  }
  // "C:\" already ends in its separator and gets no second one, while "C:\a" does get one.
  EXPECT_EQ(joinPath("C:\\a", "b", kWindowsSyntax), "C:\\a\\b");
  EXPECT_EQ(joinPath("C:\\", "b", kWindowsSyntax), "C:\\b");
  EXPECT_EQ(joinPath("/a", "b", kPosixSyntax), "/a/b");
}

// The folders come outermost first, so a caller that makes them in order has each parent before
// its child. Each is a leading piece of the path as written: "rel//x/" gives "rel" and "rel//x",
// with the inner double separator kept and the last one dropped. The root, a drive and a
// "\\server\share" pair are left out.
TEST(PathParts, FoldersOnTheWayLeaveOutWhatNoOneCanMake) {
  using List = std::vector<std::string>;
  const struct {
    const HostSyntax *syntax;
    std::string folder;
    List folders;
  } rows[] = {
      {&kPosixSyntax, "/home/ann/.config/ixoed", {"/home", "/home/ann", "/home/ann/.config",
                                                  "/home/ann/.config/ixoed"}},
      {&kPosixSyntax, "rel//x/", {"rel", "rel//x"}},
      {&kPosixSyntax, "/x/C:y", {"/x", "/x/C:y"}},
      // The drive is never a folder of its own, and "C" beside the current folder is not made.
      {&kWindowsSyntax, "C:\\Users\\ann\\AppData\\Roaming\\ixoed",
       {"C:\\Users", "C:\\Users\\ann", "C:\\Users\\ann\\AppData", "C:\\Users\\ann\\AppData\\Roaming",
        "C:\\Users\\ann\\AppData\\Roaming\\ixoed"}},
      {&kWindowsSyntax, "C:/a/b", {"C:/a", "C:/a/b"}},
      {&kWindowsSyntax, "C:a", {"C:a"}},
      {&kWindowsSyntax, "\\\\server\\share\\ann\\ixoed",
       {"\\\\server\\share\\ann", "\\\\server\\share\\ann\\ixoed"}},
  };
  // Comparing whole lists checks the order and the number of folders as well as their names.
  for (const auto &row : rows)
    EXPECT_EQ(foldersOnTheWay(row.folder, *row.syntax), row.folders) << row.folder;
}

} // namespace
