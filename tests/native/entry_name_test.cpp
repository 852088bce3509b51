// The rule for archive entry names: the parts of a name that stays inside
// the folder it is extracted to, and no parts for one that could leave it.
// Literals are GBK (-fexec-charset=GBK): 乗 is 0x81 0x5C, 桉 is 0xE8 0xF1.
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "platform/entry_name.h"

namespace {

struct NameCase {
  std::string name;
  std::optional<std::vector<std::string>> parts;  // nullopt: refused
};

void PrintTo(const NameCase& c, std::ostream* out) {
  *out << '"';
  for (const unsigned char byte : c.name) {
    if (byte >= 0x20 && byte < 0x7F) {
      *out << byte;
    } else {
      *out << "\\x" << std::hex << static_cast<int>(byte) << std::dec;
    }
  }
  *out << '"';
}

class EntryNamePartsTest : public testing::TestWithParam<NameCase> {};

TEST_P(EntryNamePartsTest, SplitsOrRefuses) {
  const std::optional<std::vector<std::string_view>> parts = EntryNameParts(GetParam().name);
  ASSERT_EQ(parts.has_value(), GetParam().parts.has_value());
  if (parts) {
    EXPECT_EQ(std::vector<std::string>(parts->begin(), parts->end()), *GetParam().parts);
  }
}

using Parts = std::vector<std::string>;

INSTANTIATE_TEST_SUITE_P(Kept, EntryNamePartsTest, testing::Values(
    NameCase{"anmoyu.exe", Parts{"anmoyu.exe"}},
    NameCase{"anmoyu/img/1.jpg", Parts{"anmoyu", "img", "1.jpg"}},
    NameCase{"anmoyu/img/", Parts{"anmoyu", "img", ""}},
    NameCase{"a\\b.txt", Parts{"a", "b.txt"}},
    NameCase{"桉墨屿/奖品.txt", Parts{"桉墨屿", "奖品.txt"}},
    // The 0x5C of 乗 is its second byte, not a separator.
    NameCase{"乗/x", Parts{"乗", "x"}},
    NameCase{"乗..", Parts{"乗.."}},
    NameCase{"a/乗../b", Parts{"a", "乗..", "b"}},
    // One dot, or dots among other characters, stay where they are.
    NameCase{"./a", Parts{".", "a"}},
    NameCase{"a..b/..c/d..", Parts{"a..b", "..c", "d.."}},
    // 0x80 and 0xFF are characters of their own.
    NameCase{"\x80.txt", Parts{"\x80.txt"}},
    NameCase{"a//b", Parts{"a", "", "b"}}));

INSTANTIATE_TEST_SUITE_P(Refused, EntryNamePartsTest, testing::Values(
    NameCase{"", std::nullopt},
    NameCase{"/etc/x", std::nullopt},
    NameCase{"\\Windows\\x.dll", std::nullopt},
    NameCase{"\\\\server\\share\\x", std::nullopt},
    NameCase{"C:x.txt", std::nullopt},
    NameCase{"C:\\x.txt", std::nullopt},
    NameCase{"a.txt:stream", std::nullopt},
    NameCase{"..", std::nullopt},
    NameCase{"../x.txt", std::nullopt},
    NameCase{"a/../../x.txt", std::nullopt},
    NameCase{"a\\..\\..\\x.txt", std::nullopt},
    NameCase{"a/..", std::nullopt},
    NameCase{"a/../", std::nullopt},
    NameCase{"桉/../../x", std::nullopt},
    // What Windows makes of parts with trailing dots and blanks.
    NameCase{".../x", std::nullopt},
    NameCase{".. /x", std::nullopt},
    NameCase{". ./x", std::nullopt},
    // 0x80 is no lead byte, so the separator after it counts.
    NameCase{"\x80\\..\\..\\x", std::nullopt},
    // A lead byte without a valid second byte.
    NameCase{"a\x81", std::nullopt},
    NameCase{"\x81/../../x", std::nullopt},
    NameCase{"\x81\x7F", std::nullopt}));

}  // namespace
