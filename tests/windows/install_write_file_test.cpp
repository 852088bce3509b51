// WriteFileBytes: the whole file in one piece, or false.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/system.h"
#include "tests/windows/system_fixtures.h"

namespace {

// The view points into the string's own bytes, with no closing zero. The string must outlive the
// view: a temporary built from a literal lasts until the end of the full expression, which
// includes the WriteFileBytes call.
ByteView View(const std::string& text) {
  return ByteView(reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
}

class WriteFileBytesTest : public testing::Test {
 protected:
  fixtures::ScratchFolder scratch_;
};

TEST_F(WriteFileBytesTest, WritesEveryByteUnderAChineseName) {
  std::string data(300000, '\0');
  // Because 7 is odd, i * 7 runs through all 256 byte values in every 256 steps, zero included (i
  // = 37 gives 259, which is byte 3). A write that stopped early or at a zero byte would not
  // match.
  for (std::size_t i = 0; i < data.size(); ++i) data[i] = static_cast<char>(i * 7);
  const std::string path = scratch_.Path("桉墨屿.zip");
  EXPECT_TRUE(WriteFileBytes(path, View(data)));
  EXPECT_EQ(fixtures::ReadAll(path), data);
}

TEST_F(WriteFileBytesTest, ReplacesALongerFile) {
  scratch_.MakeFile("anmoyu.zip");
  const std::string path = scratch_.Path("anmoyu.zip");
  ASSERT_TRUE(WriteFileBytes(path, View("a much longer first content")));
  // The second write is shorter, so reading back exactly "short" shows that no tail of the first
  // content is left.
  EXPECT_TRUE(WriteFileBytes(path, View("short")));
  EXPECT_EQ(fixtures::ReadAll(path), "short");
}

// Three ways to have no file: an empty path, a parent folder that does not exist, and a parent
// that is a file.
TEST_F(WriteFileBytesTest, FailsWithoutAFile) {
  EXPECT_FALSE(WriteFileBytes("", View("x")));
  EXPECT_FALSE(WriteFileBytes(scratch_.Path("missing\\anmoyu.zip"), View("x")));
  scratch_.MakeFile("file");
  EXPECT_FALSE(WriteFileBytes(scratch_.Path("file\\anmoyu.zip"), View("x")));
}

TEST_F(WriteFileBytesTest, FailsOnAFileInUse) {
  scratch_.MakeFile("anmoyu.zip");
  const std::string path = scratch_.Path("anmoyu.zip");
  // Share mode 0 refuses any other open while `open` lives, so the write must fail.
  const FileHandle open(CreateFileA(path.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr));
  ASSERT_TRUE(open);
  EXPECT_FALSE(WriteFileBytes(path, View("x")));
}

}  // namespace
