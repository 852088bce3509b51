#include "install/old_installation.h"

#include "install/product_layout.h"
#include "platform/system.h"
#include "platform/text.h"

// The process is not waited for: a file it still holds when its turn comes
// simply stays, like any other file that cannot be deleted.
void RemoveOldInstallation(const std::string& directory) {
  TerminateProcessByName(kApplicationFileName);
  DeleteDirectory(ConcatTexts({directory, kApplicationFolder}));
  RemoveFile(ConcatTexts({directory, kQrCodeLibrary}));
  RemoveFile(ConcatTexts({directory, kApplicationProgram}));
}
