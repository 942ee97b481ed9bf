#include "core/filechange.h"

#include "core/pathparts.h"

FileChange fileChangeSince(const FileIdentity &then, const FileIdentity &now) {
  // A name that now leads elsewhere, through a link, counts first: a write would go there.
  if (now.isLink && (!then.isLink || now.resolved != then.resolved)) return FileChange::Relinked;
  if (!now.exists) return FileChange::Removed;
  if (then.isLink != now.isLink || then.resolved != now.resolved) return FileChange::Replaced;
  // Most programs save by writing a new file and renaming it over the old: another file
  // under the same name is a change to the person who sees it.
  if (then.device != now.device || then.inode != now.inode || then.size != now.size ||
      then.modified != now.modified)
    return FileChange::Changed;
  return FileChange::None;
}

std::string fileChangeQuestion(FileChange change, std::string_view path, const FileIdentity &now) {
  const std::string name = fileNamePart(path);
  const std::string since = " since it was opened or saved.";
  switch (change) {
  case FileChange::None: break;
  case FileChange::Changed:
    return name + " was changed by another program" + since +
           " Overwrite it with the text in the editor?";
  case FileChange::Replaced:
    return name + " was replaced by another file" + since +
           " Overwrite it with the text in the editor?";
  case FileChange::Relinked:
    return name + " was replaced by a symbolic link to " + now.resolved + since +
           " Overwrite it with the text in the editor?";
  case FileChange::Removed:
    return name + " was removed" + since + " Save the text in the editor under its name again?";
  }
  return {};
}
