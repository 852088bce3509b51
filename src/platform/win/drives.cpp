// The machine's drive letters.
#include <windows.h>

#include <string>
#include <vector>

#include "platform/system.h"

std::vector<std::string> GetDriveList() {
  std::vector<std::string> drives;
  for (char letter = 'A'; letter <= 'Z'; ++letter) {
    const std::string drive{letter, ':'};
    const UINT type = GetDriveTypeA(drive.c_str());
    // A RAM disk, a letter without a root folder and an unknown type are left out.
    if (type == DRIVE_REMOVABLE || type == DRIVE_FIXED || type == DRIVE_REMOTE || type == DRIVE_CDROM) {
      drives.push_back(drive);
    }
  }
  return drives;
}
