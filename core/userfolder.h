// The per-user start folder of an installed editor: it holds the settings file and the two
// help documents, since the installation folder is not the user's to write.
#pragma once

#include <string>
#include <vector>

// Makes `folder` and the folders on the way to it. Returns 0, or the system error with
// `failed` set to the folder that could not be made (a file in the way, no permission).
int makeUserFolder(const std::string &folder, std::string *failed);

// What the editor says when its per-user folder cannot be made: the folder, the system's
// `reason`, and the folder it works from instead (its own documents and sample run page).
std::string userFolderFailureText(const std::string &folder, const std::string &reason,
                                  const std::string &fallback);

// The run page a technician set for every user of the machine: `installerPage` when the
// installer was given one, else the run page named by the first of `settingsFiles` that
// is a regular file (a settings file as ixoed.ini; one that cannot be read counts as none). Empty when
// none of them names a page. See platform/environment.h for where these are.
std::string machineRunPage(const std::vector<std::string> &settingsFiles,
                           const std::string &installerPage);

// The page a new per-user folder's ixoed.ini names: the machine's run page when one is set,
// else the installation's sample page, `dataDir`/empty-page.htm.
std::string newUserRunPage(const std::string &dataDir, const std::string &machinePage);

// Makes `folder` (and its parents) when missing, copies helpfile.rtf and aboutfile.rtf from
// `dataDir` into it when they are not there yet, and writes an ixoed.ini naming `runPage`
// when there is none. Existing files are left as they are. Throws FileError.
void prepareUserFolder(const std::string &folder, const std::string &dataDir,
                       const std::string &runPage);
