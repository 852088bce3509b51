// The finish page.
#include <string>

#include "install/product_layout.h"
#include "platform/runtime.h"
#include "platform/system.h"
#include "platform/text.h"
#include "wizard/handlers.h"
#include "wizard/program.h"
#include "wizard/window_designs.h"

namespace {

constexpr int kTicked = 1;
constexpr char kQuote[] = "\"";

// The whole path names the program, spaces included; no arguments follow.
void StartApplication() {
  const std::string application = ConcatTexts({InstallDirectory.value_or(""), kApplicationProgram});
  RunProgram(ConcatTexts({kQuote, application, kQuote}));
}

}  // namespace

// An application that cannot be started leaves no trace: the wizard ends
// either way.
void OnFinishClicked() {
  if (ReadProperty(FinishWindow, kTickBox, IntProperty::Ticked) == kTicked) StartApplication();
  UnloadWindow(FinishWindow);
}
