// Exit on the license, directory and installation pages.
#include "wizard/handlers.h"

void OnLicenseExit() {}

void OnDirectoryExit() {}

void OnInstallExit() {}
