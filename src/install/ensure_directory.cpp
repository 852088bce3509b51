#include "install/ensure_directory.h"

#include "install/directory_checks.h"
#include "platform/win/dll_function.h"

namespace {

constexpr char kDbgHelpLibrary[] = "dbghelp.dll";
constexpr char kMakeSureDirectoryPathExists[] = "MakeSureDirectoryPathExists";
using MakeSureDirectoryPathExistsFunction = BOOL(WINAPI*)(PCSTR);

}  // namespace

int EnsureDirectory(const std::string& path) {
  static DllFunction makeSureDirectoryPathExists(kDbgHelpLibrary, kMakeSureDirectoryPathExists);
  // The function creates folders only up to the last backslash.
  const std::string folder = WithFinalBackslash(path);
  return CallDllCommand<MakeSureDirectoryPathExistsFunction>(makeSureDirectoryPathExists, folder.c_str());
}
