// The support contact of the installation page.
#include "wizard/handlers.h"

void OnInstallWindowCreated() {}

void OnContactPicturePressed(int, int) {}
