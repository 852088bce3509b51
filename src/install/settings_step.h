#pragma once
// The settings step of the installation (WriteSettingsFiles in
// install/steps.h) writes the same thirteen entries into each of the
// application's two settings files.
#include <string>

// The thirteen entries, in their fixed order, into one settings file, each
// value built from the installation directory as it stands. A write that
// fails leaves its entry as it was; the others are still made.
void WriteSettingsEntries(const std::string& file, const std::string& installDirectory);
