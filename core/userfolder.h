// The per-user start folder of an installed editor: it holds the settings file and the two
// help documents, since the installation folder is not the user's to write.
#pragma once

#include <string>

// Makes `folder` (and its parents) when missing, copies helpfile.rtf and aboutfile.rtf from
// `dataDir` into it when they are not there yet, and writes an ixoed.ini naming
// `dataDir`/empty-page.htm when there is none. Existing files are left as they are.
// Throws FileError.
void prepareUserFolder(const std::string &folder, const std::string &dataDir);
