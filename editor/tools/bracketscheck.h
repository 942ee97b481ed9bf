// The report's public header; the report itself is Qt-free and lives in the core.
#pragma once

#include "core/tools/bracketscheck.h"
