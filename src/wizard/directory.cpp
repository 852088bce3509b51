// The directory page: Browse and Next.
#include "wizard/handlers.h"

void OnBrowseClicked() {}

void OnDirectoryNext() {}
