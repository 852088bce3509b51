#pragma once
// The version block of a Windows executable (resource type 16), read node by
// node: the fixed part, one string table and the translation pairs.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "platform/bytes.h"

struct VersionBlock {
  std::uint32_t signature = 0;
  std::uint32_t fileVersionHigh = 0, fileVersionLow = 0;
  std::uint32_t productVersionHigh = 0, productVersionLow = 0;
  std::uint32_t fileFlags = 0;
  std::uint32_t fileOs = 0;
  std::uint32_t fileType = 0;
  std::vector<std::u16string> stringTables;  // the keys, such as u"080404b0"
  std::vector<std::pair<std::u16string, std::u16string>> strings;  // in order, without the final zero
  std::vector<std::pair<std::uint16_t, std::uint16_t>> translations;  // language, code page
};

// Throws when the block is malformed.
VersionBlock ReadVersionBlock(ByteView resource);
