#include "install/old_installation.h"

#include "platform/system.h"
#include "platform/text.h"

namespace {

constexpr char kApplicationProcess[] = "anmoyu.exe";
// Suffixes to the installation directory.
constexpr char kApplicationFolder[] = "\\anmoyu";
constexpr char kQrCodeLibrary[] = "\\QRCodeWin32.dll";
constexpr char kApplicationProgram[] = "\\anmoyu.exe";

}  // namespace

// The process is not waited for: a file it still holds when its turn comes
// simply stays, like any other file that cannot be deleted.
void RemoveOldInstallation(const std::string& directory) {
  TerminateProcessByName(kApplicationProcess);
  DeleteDirectory(ConcatTexts({directory, kApplicationFolder}));
  RemoveFile(ConcatTexts({directory, kQrCodeLibrary}));
  RemoveFile(ConcatTexts({directory, kApplicationProgram}));
}
