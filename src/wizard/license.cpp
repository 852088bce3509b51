// The license page's agreement rule.
#include "wizard/handlers.h"

void OnAgreementChanged() {}
