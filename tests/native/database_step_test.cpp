// The prize database step against databases in the shipped layout. Natively
// a backslash is an ordinary character of a file name, so each test works in
// a fresh current directory that holds the database under the whole name the
// step composes ("D:\Program Files\draw\anmoyu\minger.edb"), and the values
// written are exactly the directory followed by the value read.
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "install/database_step.h"

namespace {

namespace fs = std::filesystem;

constexpr char kDatabaseSuffix[] = "\\anmoyu\\minger.edb";
constexpr char kDesignDirectory[] = "D:\\Program Files\\draw";
constexpr std::size_t kShippedSize = 8538;
constexpr std::size_t kRecordsOffset = 548;
constexpr std::size_t kRecordSize = 1598;
constexpr std::size_t kPictureOffset = 1086;  // in the record
constexpr std::size_t kPictureWidth = 512;
constexpr std::uint32_t kTypeInt32 = 3;
constexpr std::uint32_t kTypeText = 10;

const std::vector<std::string> kShippedPictures = {
    "\\anmoyu\\img\\bm.jpg",       "\\anmoyu\\img\\dazhong.jpg", "\\anmoyu\\img\\iphone7plus.jpg",
    "\\anmoyu\\img\\iphonepc.jpg", "\\anmoyu\\img\\erji.jpg",
};

void PutWord(std::vector<std::uint8_t>& bytes, std::size_t offset, std::uint32_t word) {
  for (std::size_t i = 0; i < 4; ++i) bytes[offset + i] = static_cast<std::uint8_t>(word >> 8 * i);
}

void PutText(std::vector<std::uint8_t>& bytes, std::size_t offset, std::size_t width, const std::string& text) {
  for (std::size_t i = 0; i < width; ++i) bytes[offset + i] = i < text.size() ? text[i] : 0;
}

std::size_t PicturePlace(std::size_t record) { return kRecordsOffset + record * kRecordSize + kPictureOffset; }

// The prize database's layout with one record for each picture value; the
// picture field's type can be changed to see the step meet another kind.
std::vector<std::uint8_t> PrizeDatabase(const std::vector<std::string>& pictures,
                                        std::uint32_t pictureType = kTypeText) {
  struct Field {
    const char* name;
    std::uint32_t type;
    std::uint32_t offset;
    std::uint32_t width;
  };
  const Field fields[] = {{"奖项", kTypeText, 4, 50},        {"数量", kTypeInt32, 54, 0},
                          {"批次", kTypeInt32, 58, 0},       {"批次详情", kTypeText, 62, 512},
                          {"奖品名称", kTypeText, 574, 512}, {"奖品图片", pictureType, 1086, 512}};
  std::vector<std::uint8_t> bytes(kRecordsOffset + pictures.size() * kRecordSize);
  PutText(bytes, 0, 4, "WEDB");
  PutWord(bytes, 4, 0x10000);
  PutWord(bytes, 8, 0x4A4A4A4A);
  PutWord(bytes, 12, 0x40E4E8A0);
  PutWord(bytes, 16, static_cast<std::uint32_t>(pictures.size()));
  PutWord(bytes, 20, 389);
  PutWord(bytes, 24, kRecordSize);
  PutWord(bytes, 112, std::size(fields));
  for (std::size_t i = 0; i < std::size(fields); ++i) {
    const std::size_t descriptor = 116 + i * 72;
    PutText(bytes, descriptor, 20, fields[i].name);
    PutWord(bytes, descriptor + 20, fields[i].type);
    PutWord(bytes, descriptor + 24, fields[i].offset);
    PutWord(bytes, descriptor + 28, fields[i].type == kTypeText ? fields[i].width : 0);
  }
  for (std::size_t r = 0; r < pictures.size(); ++r) {
    const std::size_t record = kRecordsOffset + r * kRecordSize;
    PutWord(bytes, record, static_cast<std::uint32_t>(384 + r));
    PutText(bytes, record + 4, 50, "等奖" + std::to_string(r));
    PutWord(bytes, record + 54, static_cast<std::uint32_t>(r + 1));
    PutWord(bytes, record + 58, 1);
    PutText(bytes, record + 62, 512, "第一批");
    PutText(bytes, record + 574, 512, "奖品" + std::to_string(r));
    PutText(bytes, PicturePlace(r), kPictureWidth, pictures[r]);
  }
  return bytes;
}

// The same file with the picture fields of the first records replaced by
// the values as the fixed-width rule stores them.
std::vector<std::uint8_t> WithPictures(std::vector<std::uint8_t> bytes, const std::vector<std::string>& pictures) {
  for (std::size_t r = 0; r < pictures.size(); ++r) PutText(bytes, PicturePlace(r), kPictureWidth, pictures[r]);
  return bytes;
}

std::vector<std::string> Prefixed(const std::string& directory, const std::vector<std::string>& values) {
  std::vector<std::string> prefixed;
  for (const std::string& value : values) prefixed.push_back(directory + value);
  return prefixed;
}

// The database as the archive tool writes it, when the release build has
// made its sample application.
std::optional<std::vector<std::uint8_t>> SampleDatabase() {
  std::ifstream in(fs::path(I686_BUILD_DIR) / "payload/sample/anmoyu/minger.edb", std::ios::binary);
  if (!in) return std::nullopt;
  return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class DatabaseStepTest : public testing::Test {
 protected:
  void SetUp() override {
    static std::atomic<int> serial{0};
    folder_ = fs::path(testing::TempDir()) /
              ("database_step_" + std::to_string(::getpid()) + "_" + std::to_string(serial++));
    fs::create_directories(folder_);
    fs::current_path(folder_);
  }
  void TearDown() override {
    fs::current_path(start_);
    fs::remove_all(folder_);
  }

  static std::string DatabaseName(const std::string& directory) { return directory + kDatabaseSuffix; }

  static void Put(const std::string& directory, const std::vector<std::uint8_t>& bytes) {
    std::ofstream(DatabaseName(directory), std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  }

  static std::vector<std::uint8_t> Taken(const std::string& directory) {
    std::ifstream in(DatabaseName(directory), std::ios::binary);
    return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }

  fs::path folder_;
  fs::path start_ = fs::current_path();
};

TEST_F(DatabaseStepTest, ShippedDatabaseGetsTheDesignDirectory) {
  std::vector<std::vector<std::uint8_t>> shipped = {PrizeDatabase(kShippedPictures)};
  if (std::optional<std::vector<std::uint8_t>> sample = SampleDatabase()) shipped.push_back(std::move(*sample));
  for (std::size_t i = 0; i < shipped.size(); ++i) {
    SCOPED_TRACE(i == 0 ? "made here" : "sample application");
    const std::vector<std::uint8_t>& database = shipped[i];
    ASSERT_EQ(database.size(), kShippedSize);
    // Each in a folder of its own: an open database is not opened again.
    const fs::path own = folder_ / std::to_string(i);
    fs::create_directory(own);
    fs::current_path(own);
    Put(kDesignDirectory, database);

    EXPECT_TRUE(UpdatePrizeDatabase(kDesignDirectory).empty());

    const std::vector<std::uint8_t> after = Taken(kDesignDirectory);
    EXPECT_EQ(after, WithPictures(database, Prefixed(kDesignDirectory, kShippedPictures)));
    // 39 bytes and 473 zero bytes in the first record, 41 and 471 in the fifth.
    EXPECT_EQ(after[PicturePlace(0) + 38], 'g');
    EXPECT_EQ(after[PicturePlace(0) + 39], 0);
    EXPECT_EQ(after[PicturePlace(4) + 40], 'g');
    EXPECT_EQ(after[PicturePlace(4) + 41], 0);
  }
}

struct StepCase {
  const char* what;
  std::string directory;
  std::vector<std::string> pictures;  // one record each
  std::vector<std::string> expected;  // the pictures afterwards
  std::vector<int> unwritten;         // the passes whose write changed nothing
};

std::vector<PrizeDatabaseWrite> Passes(const std::vector<int>& passes) {
  std::vector<PrizeDatabaseWrite> writes;
  for (const int pass : passes) writes.push_back({pass});
  return writes;
}

class UpdatePrizeDatabaseCase : public DatabaseStepTest, public testing::WithParamInterface<StepCase> {};

TEST_P(UpdatePrizeDatabaseCase, RewritesOnlyThePictureFields) {
  const std::vector<std::uint8_t> before = PrizeDatabase(GetParam().pictures);
  Put(GetParam().directory, before);

  const FailedWrites<PrizeDatabaseWrite> failed = UpdatePrizeDatabase(GetParam().directory);

  EXPECT_EQ(Taken(GetParam().directory), WithPictures(before, GetParam().expected));
  EXPECT_EQ(failed.list(), Passes(GetParam().unwritten));
}

const std::string k509 = "\\" + std::string(508, 'p');
const std::string k512 = "\\" + std::string(511, 'q');

INSTANTIATE_TEST_SUITE_P(
    Databases, UpdatePrizeDatabaseCase,
    testing::Values(
        // A drive root from the folder browser: two backslashes, nothing normalised.
        StepCase{"TrailingBackslash", "D:\\", kShippedPictures, Prefixed("D:\\", kShippedPictures), {}},
        StepCase{"RelativeDirectory", "draw", kShippedPictures, Prefixed("draw", kShippedPictures), {}},
        StepCase{"GbkDirectory", "D:\\抽奖", kShippedPictures, Prefixed("D:\\抽奖", kShippedPictures), {}},
        StepCase{"EmptyPicture", "D:\\draw", {"\\a.jpg", "", "\\c.jpg"}, {"D:\\draw\\a.jpg", "D:\\draw", "D:\\draw\\c.jpg"},
                 {4, 5}},
        // The value read is never looked at.
        StepCase{"FullPathAlready", "D:\\draw", {"C:\\old\\a.jpg"}, {"D:\\drawC:\\old\\a.jpg"}, {2, 3, 4, 5}},
        // Passes 4 and 5 stand at the end position and write nothing.
        StepCase{"ThreeRecords", "D:\\draw", {"\\a", "\\b", "\\c"}, {"D:\\draw\\a", "D:\\draw\\b", "D:\\draw\\c"}, {4, 5}},
        StepCase{"NoRecord", "D:\\draw", {}, {}, {1, 2, 3, 4, 5}},
        StepCase{"SixRecords",
                 "D:\\draw",
                 {"\\1", "\\2", "\\3", "\\4", "\\5", "\\6"},
                 {"D:\\draw\\1", "D:\\draw\\2", "D:\\draw\\3", "D:\\draw\\4", "D:\\draw\\5", "\\6"},
                 {}},
        // 511 bytes keep one zero byte; 512 and more are cut to the width.
        StepCase{"OneByteShort", "D:", {k509}, {"D:" + k509}, {2, 3, 4, 5}},
        StepCase{"CutAtTheWidth", "D:", {k512}, {("D:" + k512).substr(0, kPictureWidth)}, {2, 3, 4, 5}}),
    [](const auto& info) { return info.param.what; });

TEST_F(DatabaseStepTest, MissingDatabaseWritesNothing) {
  EXPECT_EQ(UpdatePrizeDatabase(kDesignDirectory).list(), std::vector<PrizeDatabaseWrite>{kPrizeDatabaseOpen});
  EXPECT_TRUE(fs::is_empty(folder_));
}

TEST_F(DatabaseStepTest, PictureFieldOfAnotherKindEndsTheStep) {
  const std::vector<std::uint8_t> before = PrizeDatabase(kShippedPictures, kTypeInt32);
  Put(kDesignDirectory, before);
  EXPECT_EQ(UpdatePrizeDatabase(kDesignDirectory).list(), Passes({1}));
  EXPECT_EQ(Taken(kDesignDirectory), before);
}

}  // namespace
