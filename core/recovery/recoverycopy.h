// The recovery copy of a program's unsaved text: what one file of the recovery folder holds,
// what it is named, and what the editor asks about it at the next start.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

struct RecoveryCopy {
  // The program file's path, as the file system's bytes.
  std::string programPath;
  // The text as Save would write it: Windows-1252 bytes in the file's line-break style.
  std::string text;
  // When the copy was written: nanoseconds since 1970 (UTC).
  std::int64_t writtenAt = 0;
  // The program file as it was on disk when the copy was written (a later change of it is
  // told apart by these): whether it was there, its size and its modification time in the
  // file system's own clock.
  bool fileExisted = false;
  std::uint64_t fileSize = 0;
  std::int64_t fileModified = 0;
};

// The bytes of a copy's file: a first line naming the format, then each field as a name, its
// length and its bytes, and a last line that shows the file is whole.
std::string encodeRecoveryCopy(const RecoveryCopy &copy);
// The same bytes in three parts, so a large text is written as it is, not copied first: the
// head (every field and the text's own name and length), the text, then kRecoveryCopyTail.
std::string recoveryCopyHead(const RecoveryCopy &copy);
inline constexpr std::string_view kRecoveryCopyTail = "\nend\n";
// Nothing when `bytes` is not a whole copy of this format.
std::optional<RecoveryCopy> decodeRecoveryCopy(std::string_view bytes);

// Whose a copy is: the editor process that writes it (platform/processes.h).
struct CopyOwner {
  std::int64_t process = 0;
  std::uint64_t started = 0;
  bool operator==(const CopyOwner &) const = default;
};

// The name of a file in the recovery folder. Each editor process writes a copy of its own,
// "ixoed-<process>-<started>.recovery", so two editors never write over each other's. A copy
// the person chose not to restore is renamed "ixoed-<process>-<started>-declined-<seconds
// since 1970>.recovery" and kept until kKeepDeclinedSeconds after that.
struct CopyName {
  CopyOwner owner;
  // Set for a declined copy: when it was declined, in seconds since 1970.
  std::optional<std::int64_t> declinedAt;
};
std::string copyFileName(const CopyName &name);
// Nothing for a name that is not one of copyFileName's.
std::optional<CopyName> parseCopyFileName(std::string_view entry);

inline constexpr std::int64_t kKeepDeclinedSeconds = 7 * 24 * 60 * 60;

// A moment as a clock on the wall shows it.
struct WallTime {
  int year = 1970, month = 1, day = 1, hour = 0, minute = 0;
};
// `nanoseconds` since 1970 in the system's time zone.
WallTime localWallTime(std::int64_t nanoseconds);

// The question at the next start: "prog.ixo has changes that were not saved when ixoed
// ended at 17:45 on 19 Dec 2026. Restore them?", saying too when the file on disk was
// changed after the copy was written.
std::string restoreQuestion(std::string_view programPath, const WallTime &ended,
                            bool fileChangedSince);

// The message when the recovery folder cannot be made or written: the folder and the
// system's `reason`.
std::string recoveryFolderFailureText(std::string_view folder, std::string_view reason);
