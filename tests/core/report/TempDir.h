// A fresh directory for one test, removed afterwards.
#pragma once

#include <filesystem>
#include <fstream>
#include <string>

#include "fakes/Files.h"
#include "fakes/TempFolder.h"

namespace kvalitor::testing {

using TempDir = fakes::TempFolder;

using fakes::ReadBytes;
using fakes::WriteBytes;

} // namespace kvalitor::testing
