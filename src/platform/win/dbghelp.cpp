// The program's one function from dbghelp.dll.
#include "platform/system.h"
#include "platform/win/dll_function.h"

namespace {

// The library and export name handed to DllFunction.
constexpr char kDbgHelpLibrary[] = "dbghelp.dll";
constexpr char kMakeSureDirectoryPathExists[] = "MakeSureDirectoryPathExists";
using MakeSureDirectoryPathExistsFunction = BOOL(WINAPI*)(PCSTR);

}  // namespace

int MakeSureDirectoryPathExists(const std::string& path) {
  // Static, so the lookup happens only at the first call; later calls reuse the stored address and
  // the loaded library.
  static DllFunction function(kDbgHelpLibrary, kMakeSureDirectoryPathExists);
  // The BOOL result is passed through: nonzero on success.
  return CallDllCommand<MakeSureDirectoryPathExistsFunction>(function, path.c_str());
}
