// The installation page: Install and its progress.
#include "install/ensure_directory.h"
#include "install/install_product.h"
#include "platform/runtime.h"
#include "platform/zip_component.h"
#include "wizard/handlers.h"
#include "wizard/program.h"
#include "wizard/windows.h"

// A directory that cannot be made shows up as a failed archive write.
void OnInstallClicked() {
  EnsureDirectory(InstallDirectory.value_or(std::string()));
  InstallProduct();
}

// Runs inside the extraction, where no message is dispatched: the kit draws
// each written value at once.
void OnExtractProgress(int percentage) {
  WriteProperty(InstallWindow, kStatusLabel, TextProperty::Text, CurrentEntryPath(InstallWindow, kZipComponent));
  WriteProperty(InstallWindow, kProgressBar, IntProperty::Position, percentage);
}
