// The per-user start folder of an installed editor: it holds the settings file and the two
// help documents, since the installation folder is not the user's to write.
#pragma once

#include <string>

// Makes `folder` and the folders on the way to it. Returns 0, or the system error with
// `failed` set to the folder that could not be made (a file in the way, no permission).
int makeUserFolder(const std::string &folder, std::string *failed);

// What the editor says when its per-user folder cannot be made: the folder, the system's
// `reason`, and the folder it works from instead (its own documents and sample run page).
std::string userFolderFailureText(const std::string &folder, const std::string &reason,
                                  const std::string &fallback);

// Makes `folder` (and its parents) when missing, copies helpfile.rtf and aboutfile.rtf from
// `dataDir` into it when they are not there yet, and writes an ixoed.ini naming
// `dataDir`/empty-page.htm when there is none. Existing files are left as they are.
// Throws FileError.
void prepareUserFolder(const std::string &folder, const std::string &dataDir);
