// The license page's agreement rule.
#include "platform/runtime.h"
#include "wizard/handlers.h"
#include "wizard/window_designs.h"

namespace {

constexpr int kTicked = 1;

}  // namespace

// The box has flipped its tick before it raises the change, so the state
// read here is the new one. Only a tick of exactly 1 lets the user go on.
void OnAgreementChanged() {
  const int ticked = ReadProperty(LicenseWindow, kTickBox, IntProperty::Ticked);
  WriteProperty(LicenseWindow, kNextButton, IntProperty::Disabled, ticked == kTicked ? 0 : 1);
}
