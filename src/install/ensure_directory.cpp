#include "install/ensure_directory.h"

#include "install/directory_checks.h"
#include "platform/system.h"

int EnsureDirectory(const std::string& path) {
  // The function creates folders only up to the last backslash.
  return MakeSureDirectoryPathExists(WithFinalBackslash(path));
}
