// The installation page: Install and its progress.
#include "wizard/handlers.h"

void OnInstallClicked() {}

void OnExtractProgress(int) {}
