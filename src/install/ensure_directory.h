#pragma once
// Creating a folder together with every missing folder above it.
#include <string>

// Creates every missing folder of the path from the root down, the last one
// included, with MakeSureDirectoryPathExists of dbghelp.dll. Nonzero on
// success (an existing path included), 0 on failure. The DLL is loaded, from
// the system directory only, at the first call and kept; when it or the
// function cannot be found the program stops with a fatal runtime error.
int EnsureDirectory(const std::string& path);
