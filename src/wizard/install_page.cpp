// The installation page: Install, its progress and the support contact.
#include "wizard/handlers.h"

void OnInstallWindowCreated() {}

void OnInstallClicked() {}

void OnExtractProgress(int) {}

void OnContactPicturePressed(int, int) {}
