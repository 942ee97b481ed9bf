/*
 * Checks how the command line decides between editing, version and help, with help winning over
 * version and unknown options leaving it at editing, and which text goes with each request.
 */
#include "core/startrequest.h"
#include "core/version.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// args is a copy, so the program name can go in front as argv[0]; it lives until the call returns,
// which keeps the pointer array valid.
StartRequest requestOf(std::vector<const char *> args) {
  args.insert(args.begin(), "ixoed");
  return startRequestOf(static_cast<int>(args.size()), args.data());
}

} // namespace

TEST(StartRequest, OptionsAnywhereOnTheLine) {
  const struct {
    std::vector<const char *> args;
    StartRequest expected;
  } rows[] = {
      {{}, StartRequest::Edit},
      {{"prog.ixo"}, StartRequest::Edit},
      {{"--desktop", "prog.ixo"}, StartRequest::Edit},
      {{"--version"}, StartRequest::Version},
      {{"prog.ixo", "--help"}, StartRequest::Help},
      {{"--version", "--help"}, StartRequest::Help},
      // Only the whole words count: a file may be named like an option's prefix.
      {{"--versions"}, StartRequest::Edit},
      {{"-h"}, StartRequest::Edit},
  };
  for (const auto &row : rows)
    EXPECT_EQ(requestOf(row.args), row.expected) << (row.args.empty() ? "" : row.args[0]);
}

TEST(StartRequest, TextsNameTheCommandLineAndTheVersion) {
  EXPECT_EQ(startRequestText(StartRequest::Version), std::string("ixoed ") + IXOED_VERSION + "\n");
  const std::string help = startRequestText(StartRequest::Help);
  // Searching backwards from position 0 can match only at the start.
  EXPECT_EQ(help.rfind("Usage: ixoed [FILE]\n", 0), 0u);
  EXPECT_NE(help.find("--version"), std::string::npos);
  EXPECT_EQ(startRequestText(StartRequest::Edit), "");
}
