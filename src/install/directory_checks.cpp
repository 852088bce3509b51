/*
 * Checks an installation directory's drive and adds a final backslash to a path, using only text
 * comparisons.
 */
#include "install/directory_checks.h"

#include <algorithm>

#include "platform/text.h"

namespace {

constexpr char kDriveSeparator[] = ":";
constexpr char kBackslash[] = "\\";

}  // namespace

bool PassesDriveTest(std::string_view directory, const std::vector<std::string>& driveList) {
  const std::vector<std::string> pieces = SplitText(directory, kDriveSeparator);
  if (pieces.empty()) return false;
  // For "D:\Games" the first piece is "D", giving the key "d:"; each listed drive is lowercased
  // the same way.
  const std::string key = ConcatTexts({ToLowerCase(pieces.front()), kDriveSeparator});
  return std::any_of(driveList.begin(), driveList.end(),
                     [&key](const std::string& drive) { return CompareTexts(key, ToLowerCase(drive)) == 0; });
}

std::string WithFinalBackslash(std::string_view path) {
  // Only the last byte is compared with the backslash.
  if (CompareTexts(TextRight(path, 1), kBackslash) == 0) return std::string(path);
  return ConcatTexts({path, kBackslash});
}
