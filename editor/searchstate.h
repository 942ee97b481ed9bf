// The search choices of the whole process: held by the main window's module from program
// start to program end, filled by the Find and Replace dialogs, never saved.
#pragma once

#include "core/search/searchsettings.h"

extern TSearchSettings SearchSettings;
