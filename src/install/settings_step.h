#pragma once
// The settings step: the application's two settings files get the same
// thirteen values, each built from the installation directory, so that the
// application finds its pictures, sounds and photos in the new place.
#include <string>
#include <string_view>

#include "install/failed_writes.h"

enum class SettingsFile { Config, Restore };

// One of the 26 writes: the file and the key (each key of the step is
// written in one section only).
struct SettingsWrite {
  SettingsFile file;
  std::string_view key;
  bool operator==(const SettingsWrite&) const = default;
};

// The thirteen entries into the config file, then the same into the restore
// file, in their fixed order. A write that fails leaves its entry as it was;
// the others are still made.
FailedWrites<SettingsWrite> WriteSettingsFiles(const std::string& installDirectory, const std::string& configFile,
                                               const std::string& restoreFile);
