// GetDriveList on the Wine prefix, with a drive of each type added on free
// letters: removable, fixed, remote and CD-ROM drives are listed in letter
// order among the prefix's own (C: at least), a RAM disk and the letters
// without a drive are not.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "platform/system.h"
#include "tests/windows/system_fixtures.h"

namespace {

constexpr UINT kAddedTypes[] = {DRIVE_RAMDISK, DRIVE_CDROM, DRIVE_FIXED, DRIVE_REMOTE, DRIVE_REMOVABLE};

TEST(GetDriveList, ListsTheUsableDrivesInLetterOrder) {
  std::vector<std::string> expected = GetDriveList();
  EXPECT_NE(std::find(expected.begin(), expected.end(), "C:"), expected.end());
  const fixtures::ScratchFolder target;
  std::vector<std::unique_ptr<fixtures::MappedDrive>> added;
  for (const UINT type : kAddedTypes) {
    const char letter = fixtures::FreeDriveLetter();
    added.push_back(std::make_unique<fixtures::MappedDrive>(letter, target.path(), type));
    if (type != DRIVE_RAMDISK) expected.push_back(std::string{letter, ':'});
  }
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(GetDriveList(), expected);
}

}  // namespace
