// The finish page.
#include "wizard/handlers.h"

void OnFinishClicked() {}
