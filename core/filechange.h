// What became of a file since the editor last read or wrote it: another program may have
// written it, put another file or a symbolic link in its place, or removed it. The editor
// asks before it writes over any of that.
#pragma once

#include "platform/files.h"

#include <string>
#include <string_view>

enum class FileChange {
  None,
  // Written by someone else: another size or modification time, or another file renamed
  // over it (as most programs save).
  Changed,
  // A symbolic link under the name was replaced by a file, or a folder on the way now leads
  // elsewhere.
  Replaced,
  // The name now is a symbolic link, or a link that leads elsewhere.
  Relinked,
  // Nothing is there any more.
  Removed,
};

// How `now` differs from `then`, both identities of the same name (platform/files.h).
FileChange fileChangeSince(const FileIdentity &then, const FileIdentity &now);

// The question before a write over the change, naming the file by the file name part of
// `path` and, for a link, where it now leads. Answered with Yes or No.
std::string fileChangeQuestion(FileChange change, std::string_view path, const FileIdentity &now);
