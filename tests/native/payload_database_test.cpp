// The sample's prize database inside its archive, against the file layout that the
// installation's record database reads and rewrites in place.
#include <algorithm>
#include <cstring>
#include <string>

#include "payload_built_archive.h"

namespace {

constexpr char kDatabase[] = "anmoyu/minger.edb";
// Header, six descriptors and five records fill the file exactly: 548 + 5 × 1598 = 8538.
constexpr std::size_t kFileSize = 8538;
constexpr std::uint32_t kFormatVersion = 0x10000;
// Read back as a double of whole days plus a fraction of a day, here seconds since midnight over
// 86400.
constexpr double kSavedAt = 42820 + (18 * 3600 + 53 * 60 + 48) / 86400.0;  // 2017-03-26 18:53:48
constexpr std::uint32_t kRecordCount = 5;
constexpr std::uint32_t kHeaderWord = 389;
// A 4-byte leading word and then the six fields; the last field ends at 1086 + 512 = 1598, so this
// value must agree with kFields.
constexpr std::uint32_t kRecordSize = 1598;
constexpr std::size_t kFieldCountOffset = 112;
// Six descriptors of 72 bytes after the field count end at 116 + 432 = 548, which the header test
// checks against kRecordsOffset.
constexpr std::size_t kDescriptorsOffset = 116;
constexpr std::size_t kDescriptorSize = 72;
constexpr std::size_t kRecordsOffset = 548;
// The first record's picture field is at 548 + 1086 = 1634; record r's lies r × 1598 further on.
constexpr std::size_t kFirstPictureOffset = 1634;
constexpr std::uint32_t kFirstRecordWord = 384;
constexpr std::uint32_t kTypeInt32 = 3;
constexpr std::uint32_t kTypeText = 10;

struct Field {
  const char* name;
  std::uint32_t type;
  std::uint32_t offset;
  std::uint32_t width;  // of a text field; 0 for the others
};
// Fields sit back to back from offset 4: a text takes its width and an Int32 four bytes, so 4 + 50
// = 54, 54 + 4 = 58 and 58 + 4 = 62.
constexpr Field kFields[] = {
    {"奖项", kTypeText, 4, 50},         {"数量", kTypeInt32, 54, 0},         {"批次", kTypeInt32, 58, 0},
    {"批次详情", kTypeText, 62, 512}, {"奖品名称", kTypeText, 574, 512}, {"奖品图片", kTypeText, 1086, 512},
};
constexpr const Field& kAward = kFields[0];
constexpr const Field& kPrizeName = kFields[4];
constexpr const Field& kPicture = kFields[5];

struct Record {
  const char* award;
  const char* prizeName;
  const char* picture;
};
constexpr Record kRecords[] = {
    {"一等奖", "宝马汽车一台", "\\anmoyu\\img\\bm.jpg"},
    {"二等奖", "大众SUV一台", "\\anmoyu\\img\\dazhong.jpg"},
    {"三等奖", "iphone7 plus一台", "\\anmoyu\\img\\iphone7plus.jpg"},
    {"四等奖", "苹果笔记本一台", "\\anmoyu\\img\\iphonepc.jpg"},
    {"五等奖", "魔音耳机一个", "\\anmoyu\\img\\erji.jpg"},
};

std::uint32_t U32(const std::vector<std::uint8_t>& file, std::size_t offset) {
  // Bytes are little-endian. The top byte is cast first because an int shifted by 24 could
  // overflow, and at() throws past the end of the file.
  return file.at(offset) | file.at(offset + 1) << 8 | file.at(offset + 2) << 16 |
         static_cast<std::uint32_t>(file.at(offset + 3)) << 24;
}

double F64(const std::vector<std::uint8_t>& file, std::size_t offset) {
  // The low word comes first, and the eight bytes are copied bit for bit into the double.
  const std::uint64_t bits = U32(file, offset) | static_cast<std::uint64_t>(U32(file, offset + 4)) << 32;
  double value;
  std::memcpy(&value, &bits, sizeof value);
  return value;
}

bool AllZero(const std::vector<std::uint8_t>& file, std::size_t offset, std::size_t count) {
  return std::all_of(file.begin() + offset, file.begin() + offset + count, [](std::uint8_t b) { return b == 0; });
}

// A text field: the text's bytes, then zeros up to the width.
std::string FixedText(const std::vector<std::uint8_t>& file, std::size_t offset, std::size_t width) {
  std::string text;
  // Stops at the first zero or at the width. A text that fills its width has no terminator, and
  // the check below then runs on an empty range.
  for (std::size_t i = 0; i < width && file.at(offset + i) != 0; ++i) {
    text.push_back(static_cast<char>(file[offset + i]));
  }
  EXPECT_TRUE(AllZero(file, offset + text.size(), width - text.size())) << "garbage after " << text;
  return text;
}

// The archive entry that an installed path names, relative to the
// installation directory ("\anmoyu\img\bm.jpg" is "anmoyu/img/bm.jpg").
std::string EntryName(std::string path) {
  std::replace(path.begin(), path.end(), '\\', '/');
  // substr(1) drops the leading separator, so the path must start with one.
  return path.substr(1);
}

class PayloadDatabaseTest : public SampleArchiveTest {};

TEST_P(PayloadDatabaseTest, HeaderAndFieldDescriptors) {
  const std::vector<std::uint8_t> file = Data(kDatabase);
  ASSERT_EQ(file.size(), kFileSize);
  EXPECT_EQ(std::string(file.begin(), file.begin() + 4), "WEDB");
  EXPECT_EQ(U32(file, 4), kFormatVersion);
  EXPECT_DOUBLE_EQ(F64(file, 8), kSavedAt);
  EXPECT_EQ(U32(file, 16), kRecordCount);
  EXPECT_EQ(U32(file, 20), kHeaderWord);
  EXPECT_EQ(U32(file, 24), kRecordSize);
  EXPECT_TRUE(AllZero(file, 28, 84));
  EXPECT_EQ(U32(file, kFieldCountOffset), std::size(kFields));
  for (std::size_t i = 0; i < std::size(kFields); ++i) {
    const Field& field = kFields[i];
    // Each descriptor is a 20-byte zero-padded name, then type, offset and width as 32-bit words,
    // then 40 zero bytes.
    const std::size_t descriptor = kDescriptorsOffset + i * kDescriptorSize;
    SCOPED_TRACE(field.name);
    EXPECT_EQ(FixedText(file, descriptor, 20), field.name);
    EXPECT_EQ(U32(file, descriptor + 20), field.type);
    EXPECT_EQ(U32(file, descriptor + 24), field.offset);
    EXPECT_EQ(U32(file, descriptor + 28), field.width);
    EXPECT_TRUE(AllZero(file, descriptor + 32, 40));
  }
  EXPECT_EQ(kDescriptorsOffset + std::size(kFields) * kDescriptorSize, kRecordsOffset);
}

TEST_P(PayloadDatabaseTest, RecordsNameTheirPrizesAndPictures) {
  const std::vector<std::uint8_t> file = Data(kDatabase);
  ASSERT_EQ(file.size(), kRecordsOffset + std::size(kRecords) * kRecordSize);
  for (std::size_t r = 0; r < std::size(kRecords); ++r) {
    const Record& expected = kRecords[r];
    const std::size_t record = kRecordsOffset + r * kRecordSize;
    SCOPED_TRACE(expected.award);
    // Leading words count up from 384, so the fifth record (r = 4) holds 388.
    EXPECT_EQ(U32(file, record), kFirstRecordWord + r);
    EXPECT_EQ(FixedText(file, record + kAward.offset, kAward.width), expected.award);
    EXPECT_EQ(FixedText(file, record + kPrizeName.offset, kPrizeName.width), expected.prizeName);
    // The installation rewrites the picture field at this file offset.
    const std::size_t picture = kFirstPictureOffset + r * kRecordSize;
    // Ties the fixed offset to the layout: 548 + r × 1598 + 1086.
    EXPECT_EQ(record + kPicture.offset, picture);
    EXPECT_EQ(FixedText(file, picture, kPicture.width), expected.picture);
    // The picture must also be an entry of the archive, under the name that EntryName derives.
    EXPECT_NE(archive_.Find(EntryName(expected.picture)), nullptr) << expected.picture;
  }
}

INSTANTIATE_TEST_SUITE_P(Builds, PayloadDatabaseTest, testing::ValuesIn(kCrossBuilds), BuildName);

}  // namespace
