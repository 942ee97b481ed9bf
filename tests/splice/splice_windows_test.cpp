// Runs splice.exe on Windows over the shared copy table and the Windows rows: the command
// line split from the raw text, the system's share modes and failure codes, the module name.
// A driver of its own (no test framework for Windows here); it prints each failed row and
// exits with 1 when any failed.
// Usage: splice_windows_test PATH-OF-SPLICE.EXE   (in a scratch folder: rows work below it)
#include "copycases.h"
#include "tests/support/files.h"

#include <windows.h>

#include <cctype>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using testsupport::put;
using testsupport::slurp;

namespace {

const std::string kPrompt = "\r\n\r\n   ...press   Enter   to end the program.\r\n";
int failures = 0;

void check(bool ok, const std::string &row, const std::string &what) {
  if (ok) return;
  ++failures;
  std::printf("FAILED: %s: %s\n", row.c_str(), what.c_str());
}

// Shows bytes with their control characters visible.
std::string shown(const std::string &bytes) {
  std::string text;
  for (const unsigned char c : bytes.substr(0, 200)) {
    if (c == '\r') text += "\\r";
    else if (c == '\n') text += "\\n";
    else if (c < 32) text += "\\x" + std::to_string(c);
    else text += static_cast<char>(c);
  }
  return '"' + text + (bytes.size() > 200 ? "\"..." : "\"");
}

struct Result {
  DWORD exitCode = 0xFFFFFFFF;
  std::string out;
};

// Runs `program` with the raw command line tail `params` in `folder`; standard input at
// its end at once, standard output collected.
Result run(const fs::path &program, const std::string &params, const fs::path &folder) {
  Result result;
  SECURITY_ATTRIBUTES inherit{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
  HANDLE outRead, outWrite, inRead, inWrite;
  if (!CreatePipe(&outRead, &outWrite, &inherit, 0) || !CreatePipe(&inRead, &inWrite, &inherit, 0))
    return result;
  SetHandleInformation(outRead, HANDLE_FLAG_INHERIT, 0);
  SetHandleInformation(inWrite, HANDLE_FLAG_INHERIT, 0);
  CloseHandle(inWrite);

  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = inRead;
  startup.hStdOutput = outWrite;
  startup.hStdError = outWrite;
  PROCESS_INFORMATION process{};
  std::string commandLine = "\"" + program.string() + "\" " + params;
  const std::string cwd = folder.string();
  // wine now and then refuses a start under load; that says nothing about the tool, so try
  // again before the row counts as failed.
  bool started = false;
  for (int attempt = 0; attempt < 5 && !started; ++attempt) {
    if (attempt > 0) Sleep(200);
    started = CreateProcessA(nullptr, commandLine.data(), nullptr, nullptr, TRUE, 0, nullptr, cwd.c_str(),
                             &startup, &process);
  }
  if (!started) std::printf("could not start %s: error %lu\n", commandLine.c_str(), GetLastError());
  CloseHandle(outWrite);
  CloseHandle(inRead);
  if (!started) {
    CloseHandle(outRead);
    return result;
  }
  char buf[4096];
  for (DWORD n; ReadFile(outRead, buf, sizeof buf, &n, nullptr) && n > 0;) result.out.append(buf, n);
  CloseHandle(outRead);
  WaitForSingleObject(process.hProcess, INFINITE);
  GetExitCodeProcess(process.hProcess, &result.exitCode);
  CloseHandle(process.hProcess);
  CloseHandle(process.hThread);
  return result;
}

std::string report(const std::string &text) {
  return "Exception EInOutError in module splice.exe at ########.\n" + text + ".\r\n";
}

// True when `out` is `expected`, where '#' in `expected` stands for a hexadecimal digit.
bool matches(const std::string &out, const std::string &expected) {
  if (out.size() != expected.size()) return false;
  for (size_t i = 0; i < out.size(); ++i) {
    if (expected[i] == '#' ? !std::isxdigit(static_cast<unsigned char>(out[i])) || std::islower(static_cast<unsigned char>(out[i]))
                           : out[i] != expected[i])
      return false;
  }
  return true;
}

// A fresh folder for the next row, below the current folder.
fs::path freshFolder() {
  static int count = 0;
  const fs::path dir = fs::current_path() / ("row" + std::to_string(++count));
  fs::remove_all(dir);
  fs::create_directories(dir);
  return dir;
}

void copyRows(const fs::path &splice) {
  for (const auto &c : spliceCopyCases()) {
    const auto dir = freshFolder();
    put(dir / "page.htm", c.page);
    if (c.source) put(dir / "prog.ixo", *c.source);
    put(dir / "out.htm", "an older and longer page that must go away entirely\r\n");
    const auto r = run(splice, "\"page.htm\" \"prog.ixo\" \"out.htm\"", dir);
    check(r.exitCode == 0, c.what, "exit code " + std::to_string(r.exitCode));
    check(r.out.empty(), c.what, "printed " + shown(r.out));
    const std::string written = slurp(dir / "out.htm");
    check(written == c.expected, c.what, "wrote " + shown(written));
  }
}

struct Row {
  const char *what;
  std::function<void(const fs::path &)> setUp; // beyond page.htm, prog.ixo and out.htm
  std::string params;                          // the command line after the program
  DWORD exitCode;
  std::string out;                      // '#' stands for a hexadecimal digit
  std::optional<std::string> output;    // out.htm afterwards; nullopt: absent
};

void windowsRows(const fs::path &splice) {
  const std::string page = "<p>before</p>\r\n<textarea>\r\n<p>after</p>\r\n";
  const std::string source = "program line\r\n";
  const std::string kept = "keep me\r\n";
  const auto withOutput = [kept](const fs::path &d) { put(d / "out.htm", kept); };
  const std::vector<Row> rows = {
      // The raw command line, split by the tool's own rule.
      {"no parameters", withOutput, "", 0, " - SPLICE needs 3 parameters" + kPrompt, kept},
      {"a path with a blank, unquoted", withOutput, "my page.htm prog.ixo out.htm", 0,
       " - SPLICE needs 3 parameters" + kPrompt, kept},
      {"quoted stretches join; empty quotes skipped", {}, "\"\" pa\"ge.h\"tm \"prog.ixo\" out.htm", 0, "",
       "<p>before</p>\r\n<textarea>\r\nprogram line\r\n</textarea>\r\n<p>after</p>\r\n"},
      {"output named as the page", withOutput, "page.htm prog.ixo page.htm", 0,
       "param 3 cant be same as param 1" + kPrompt, kept},
      {"page missing", withOutput, "none.htm prog.ixo out.htm", 0, "none.htm not found!" + kPrompt, kept},
      {"page is a folder", [](const fs::path &d) { fs::create_directory(d / "folder"); },
       "folder prog.ixo out.htm", 0, "folder not found!" + kPrompt, std::nullopt},
      {"page is a device", {}, "NUL prog.ixo out.htm", 0, "NUL not found!" + kPrompt, std::nullopt},
      {"source missing: the lines before it kept", {}, "page.htm none.ixo out.htm", 0,
       "none.ixo that you are inserting does not exist" + kPrompt, "<p>before</p>\r\n<textarea>\r\n"},
      // Failure codes as the system gives them.
      {"output folder missing: code 3", {}, "page.htm prog.ixo nofolder\\out.htm", 1,
       report("Invalid filename"), std::nullopt},
      {"output is a folder: code 5", [](const fs::path &d) { fs::create_directory(d / "outdir"); },
       "page.htm prog.ixo outdir", 1, report("File access denied"), std::nullopt},
      // The page and the source are shared for reading only, so the system refuses the
      // output under another spelling: code 32, nothing emptied.
      {"output is the page in capitals", {}, "page.htm prog.ixo PAGE.HTM", 1, report("I/O error 32"),
       std::nullopt},
      {"output is the page, relative form", {}, "page.htm prog.ixo .\\page.htm", 1, report("I/O error 32"),
       std::nullopt},
      {"source is the output being written", {}, "page.htm out.htm out.htm", 1, report("I/O error 32"),
       "<p>before</p>\r\n<textarea>\r\n"},
      // Not yet open when the output is created: the identity check refuses it.
      {"output is the source in capitals", {}, "page.htm prog.ixo PROG.IXO", 1, report("I/O error 32"),
       std::nullopt},
  };
  for (const auto &row : rows) {
    const auto dir = freshFolder();
    put(dir / "page.htm", page);
    put(dir / "prog.ixo", source);
    if (row.setUp) row.setUp(dir);
    const auto r = run(splice, row.params, dir);
    check(r.exitCode == row.exitCode, row.what, "exit code " + std::to_string(r.exitCode));
    check(matches(r.out, row.out), row.what, "printed " + shown(r.out));
    check(slurp(dir / "page.htm") == page, row.what, "page changed");
    check(slurp(dir / "prog.ixo") == source, row.what, "source changed");
    if (row.output)
      check(slurp(dir / "out.htm") == *row.output, row.what, "wrote " + shown(slurp(dir / "out.htm")));
    else
      check(!fs::exists(dir / "out.htm"), row.what, "out.htm exists");
  }
}

// A page that another program holds open for writing cannot be opened: code 32.
void pageHeldByAWriter(const fs::path &splice) {
  const char *what = "page held open for writing by another program";
  const auto dir = freshFolder();
  put(dir / "page.htm", "<p>\r\n");
  const HANDLE writer = CreateFileA((dir / "page.htm").string().c_str(), GENERIC_WRITE,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr);
  check(writer != INVALID_HANDLE_VALUE, what, "could not hold the page");
  const auto r = run(splice, "page.htm prog.ixo out.htm", dir);
  CloseHandle(writer);
  check(r.exitCode == 1, what, "exit code " + std::to_string(r.exitCode));
  check(matches(r.out, report("I/O error 32")), what, "printed " + shown(r.out));
  check(!fs::exists(dir / "out.htm"), what, "out.htm exists");
}

} // namespace

int main(int argc, char **argv) {
  if (argc != 2) {
    std::printf("usage: splice_windows_test PATH-OF-SPLICE.EXE\n");
    return 2;
  }
  const fs::path splice = fs::absolute(argv[1]);
  copyRows(splice);
  windowsRows(splice);
  pageHeldByAWriter(splice);
  std::printf("%s\n", failures == 0 ? "all rows passed" : "some rows failed");
  return failures == 0 ? 0 : 1;
}
