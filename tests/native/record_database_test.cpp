// The record database against files made here: opening and its name rules,
// the field kinds, the fixed-width text rule and the record position. An
// open database stays open for the rest of the process, so every test works
// in a folder of its own.
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <bit>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

#include "planted_links.h"
#include "platform/record_database.h"

namespace {

namespace fs = std::filesystem;

constexpr std::uint32_t kByte = 1, kInt16 = 2, kInt32 = 3, kInt64 = 4, kFloat32 = 5, kFloat64 = 6, kBoolean = 7,
                        kDate = 8, kRoutine = 9, kText = 10, kByteArray = 11;

struct TestField {
  std::string name;
  std::uint32_t type;
  std::uint32_t size;  // bytes in the record
};

// A database file laid out as the runtime writes it: a record starts with a
// word, then the fields in order.
class DatabaseImage {
 public:
  DatabaseImage(std::vector<TestField> fields, std::int32_t recordCount, std::size_t storedRecords)
      : fields_(std::move(fields)) {
    recordSize_ = 4;
    for (const TestField& field : fields_) recordSize_ += field.size;
    Append("WEDB");
    AppendWord(0x10000);
    AppendWord(0x4A4A4A4A);  // the saved-at date and time, not looked at
    AppendWord(0x40E4E8A0);
    AppendWord(static_cast<std::uint32_t>(recordCount));
    AppendWord(0);
    AppendWord(recordSize_);
    bytes.resize(bytes.size() + 84);
    AppendWord(static_cast<std::uint32_t>(fields_.size()));
    std::uint32_t offset = 4;
    for (const TestField& field : fields_) {
      const std::size_t start = bytes.size();
      Append(field.name);
      bytes.resize(start + 20);
      AppendWord(field.type);
      AppendWord(offset);
      AppendWord(field.type == kText ? field.size : 0);
      bytes.resize(start + 72);
      offset += field.size;
    }
    recordsOffset_ = bytes.size();
    for (std::size_t r = 0; r < storedRecords; ++r) {
      AppendWord(static_cast<std::uint32_t>(100 + r));
      // Filler that a stray write or a read at the wrong place would show.
      for (std::uint32_t i = 4; i < recordSize_; ++i) bytes.push_back(static_cast<std::uint8_t>('a' + (i + r) % 26));
    }
  }

  std::size_t Place(std::size_t record, std::size_t field) const {
    std::size_t place = recordsOffset_ + record * recordSize_ + 4;
    for (std::size_t i = 0; i < field; ++i) place += fields_[i].size;
    return place;
  }

  void PutText(std::size_t record, std::size_t field, const std::string& text) {
    const std::size_t place = Place(record, field);
    for (std::size_t i = 0; i < fields_[field].size; ++i) bytes[place + i] = i < text.size() ? text[i] : 0;
  }

  void PutNumber(std::size_t record, std::size_t field, std::uint64_t value) {
    const std::size_t place = Place(record, field);
    for (std::size_t i = 0; i < fields_[field].size; ++i) bytes[place + i] = static_cast<std::uint8_t>(value >> 8 * i);
  }

  void SetRecordCount(std::int32_t count) {
    for (std::size_t i = 0; i < 4; ++i) bytes[16 + i] = static_cast<std::uint8_t>(static_cast<std::uint32_t>(count) >> 8 * i);
  }

  std::vector<std::uint8_t> bytes;

 private:
  void Append(const std::string& text) { bytes.insert(bytes.end(), text.begin(), text.end()); }
  void AppendWord(std::uint32_t word) {
    for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<std::uint8_t>(word >> 8 * i));
  }

  std::vector<TestField> fields_;
  std::uint32_t recordSize_ = 0;
  std::size_t recordsOffset_ = 0;
};

// A text field of width 8 between two others, and three records.
const std::vector<TestField> kSmallFields = {{"Count", kInt32, 4}, {"Name", kText, 8}, {"Note", kText, 6}};
DatabaseImage SmallDatabase(std::int32_t records = 3) {
  return DatabaseImage(kSmallFields, records, records > 0 ? records : 0);
}
constexpr std::size_t kName = 1;

class RecordDatabaseTest : public testing::Test {
 protected:
  void SetUp() override {
    static std::atomic<int> serial{0};
    folder_ = fs::path(testing::TempDir()) / ("record_database_" + std::to_string(::getpid()) + "_" +
                                              std::to_string(serial++));
    fs::create_directories(folder_);
  }
  void TearDown() override {
    fs::current_path(start_);
    fs::remove_all(folder_);
  }

  std::string Path(const std::string& name) const { return (folder_ / name).string(); }

  std::string Write(const std::string& name, const std::vector<std::uint8_t>& bytes) const {
    fs::create_directories(fs::path(Path(name)).parent_path());
    std::ofstream(Path(name), std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    return Path(name);
  }

  std::vector<std::uint8_t> Read(const std::string& name) const {
    std::ifstream in(Path(name), std::ios::binary);
    return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }

  // Opens a fresh copy of the image as the current database.
  void Open(const DatabaseImage& image, const std::string& alias = "db") {
    ASSERT_EQ(OpenDatabase(Write("db.edb", image.bytes), alias), 1);
  }

  fs::path folder_;
  fs::path start_ = fs::current_path();
};

std::string TextOf(const FieldValue& value) {
  const std::string* text = std::get_if<std::string>(&value);
  EXPECT_NE(text, nullptr) << "not a text";
  return text ? *text : std::string();
}

// --- Opening -------------------------------------------------------------

struct NameCase {
  const char* given;
  const char* onDisk;
};

class OpenDatabaseName : public RecordDatabaseTest, public testing::WithParamInterface<NameCase> {};

TEST_P(OpenDatabaseName, FindsTheFileTheNameMeans) {
  Write(GetParam().onDisk, SmallDatabase().bytes);
  EXPECT_EQ(OpenDatabase(Path(GetParam().given), "db"), 1);
}

INSTANTIATE_TEST_SUITE_P(Names, OpenDatabaseName,
                         testing::Values(NameCase{"prizes", "prizes.EDB"}, NameCase{"prizes.", "prizes.EDB"},
                                         NameCase{"prizes.dat", "prizes.dat"},
                                         // The dot of a folder is no extension of the file.
                                         NameCase{"v1.2/prizes", "v1.2/prizes.EDB"}),
                         [](const auto& info) { return "Case" + std::to_string(info.index); });

TEST_F(RecordDatabaseTest, NameWithoutExtensionDoesNotOpenTheBareFile) {
  Write("prizes", SmallDatabase().bytes);
  EXPECT_EQ(OpenDatabase(Path("prizes"), "db"), 0);
}

TEST_F(RecordDatabaseTest, RelativeNameIsTakenAgainstTheCurrentDirectory) {
  Write("prizes.edb", SmallDatabase().bytes);
  fs::current_path(folder_);
  EXPECT_EQ(OpenDatabase("prizes.edb", "db"), 1);
  // The same file through its full path is open already.
  EXPECT_EQ(OpenDatabase(Path("prizes.edb"), "again"), 0);
}

TEST_F(RecordDatabaseTest, SameFileIsNotOpenedTwice) {
  Write("prizes.edb", SmallDatabase().bytes);
  // A second file whose path differs only in the case of ASCII letters
  // counts as the same file.
  Write("PRIZES.EDB", SmallDatabase().bytes);
  ASSERT_EQ(OpenDatabase(Path("prizes.edb"), "first"), 1);
  EXPECT_EQ(OpenDatabase(Path("prizes.edb"), "second"), 0);
  EXPECT_EQ(OpenDatabase(Path("PRIZES"), "third"), 0);
  EXPECT_EQ(OpenDatabase(Path("./prizes.edb"), "fourth"), 0);
  // The refused opens left the first database current.
  GoToFirstRecord();
  EXPECT_EQ(WriteField("Name", "x"), 1);
  EXPECT_EQ(ReadField("Name", "second"), FieldValue());
}

struct BadFileCase {
  const char* what;
  std::vector<std::uint8_t> bytes;
};

std::vector<std::uint8_t> Changed(std::size_t offset, std::uint8_t value) {
  std::vector<std::uint8_t> bytes = SmallDatabase().bytes;
  bytes[offset] = value;
  return bytes;
}

std::vector<std::uint8_t> Cut(std::size_t size) {
  std::vector<std::uint8_t> bytes = SmallDatabase().bytes;
  bytes.resize(size);
  return bytes;
}

class OpenDatabaseRefuses : public RecordDatabaseTest, public testing::WithParamInterface<BadFileCase> {};

TEST_P(OpenDatabaseRefuses, FileOfAnotherFormat) {
  const std::string path = Write("bad.edb", GetParam().bytes);
  EXPECT_EQ(OpenDatabase(path, "bad"), 0);
  // Nothing was left open: the file can be opened once it is a database.
  Write("bad.edb", SmallDatabase().bytes);
  EXPECT_EQ(OpenDatabase(path, "good"), 1);
}

INSTANTIATE_TEST_SUITE_P(Files, OpenDatabaseRefuses,
                         testing::Values(BadFileCase{"Empty", {}}, BadFileCase{"Magic", Changed(0, 'X')},
                                         BadFileCase{"Version", Changed(6, 2)},
                                         BadFileCase{"UnknownType", Changed(116 + 20, 13)},
                                         // The text field would reach past the record's end.
                                         BadFileCase{"FieldPastRecord", Changed(116 + 72 + 28, 200)},
                                         BadFileCase{"ShortHeader", Cut(100)},
                                         BadFileCase{"ShortDescriptors", Cut(116 + 72 * 2 + 10)}),
                         [](const auto& info) { return info.param.what; });

TEST_F(RecordDatabaseTest, MissingFileIsNotOpened) {
  EXPECT_EQ(OpenDatabase(Path("absent.edb"), "db"), 0);
  EXPECT_FALSE(fs::exists(Path("absent.edb")));
}

// Another user has made the database's name a link or a second name of a
// file of theirs, or its folder a link to a folder of theirs: the database
// is not opened, so nothing is read from or written into their file.
class OpenDatabasePlanted : public RecordDatabaseTest, public testing::WithParamInterface<Planted> {};

TEST_P(OpenDatabasePlanted, IsNotOpened) {
  Write("theirs/prizes.edb", SmallDatabase().bytes);
  fs::create_directories(Path("ours"));
  const fs::path planted = Plant(GetParam(), Path("theirs"), Path("ours"), "prizes.edb");

  EXPECT_EQ(OpenDatabase(planted.string(), "db"), 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, OpenDatabasePlanted,
                         testing::Values(Planted::SecondName, Planted::FileLink, Planted::FolderLink), PlantedName);

// --- Reading -------------------------------------------------------------

TEST_F(RecordDatabaseTest, ValueKindFollowsTheFieldType) {
  DatabaseImage image({{"b", kByte, 1},
                       {"i16", kInt16, 2},
                       {"i32", kInt32, 4},
                       {"i64", kInt64, 8},
                       {"f32", kFloat32, 4},
                       {"f64", kFloat64, 8},
                       {"yes", kBoolean, 1},
                       {"when", kDate, 8},
                       {"routine", kRoutine, 4},
                       {"text", kText, 5},
                       {"blob", kByteArray, 4}},
                      1, 1);
  image.PutNumber(0, 0, 0xFE);
  image.PutNumber(0, 1, 0xFFFE);
  image.PutNumber(0, 2, 0x80000001);
  image.PutNumber(0, 3, 0x0102030405060708);
  image.PutNumber(0, 4, std::bit_cast<std::uint32_t>(1.5f));
  image.PutNumber(0, 5, std::bit_cast<std::uint64_t>(-2.25));
  image.PutNumber(0, 6, 1);
  image.PutNumber(0, 7, std::bit_cast<std::uint64_t>(42820.5));
  image.PutNumber(0, 8, 0x00401000);
  image.PutText(0, 9, "ab");
  image.PutNumber(0, 10, 7);
  Open(image, "kinds");
  GoToFirstRecord();
  EXPECT_EQ(ReadField("b", "kinds"), FieldValue(std::uint8_t{0xFE}));
  EXPECT_EQ(ReadField("i16", "kinds"), FieldValue(std::int16_t{-2}));
  EXPECT_EQ(ReadField("i32", "kinds"), FieldValue(std::int32_t{-2147483647}));
  EXPECT_EQ(ReadField("i64", "kinds"), FieldValue(std::int64_t{0x0102030405060708}));
  EXPECT_EQ(ReadField("f32", "kinds"), FieldValue(1.5f));
  EXPECT_EQ(ReadField("f64", "kinds"), FieldValue(-2.25));
  EXPECT_EQ(ReadField("yes", "kinds"), FieldValue(true));
  EXPECT_EQ(ReadField("when", "kinds"), FieldValue(DateTime{42820.5}));
  EXPECT_EQ(ReadField("routine", "kinds"), FieldValue(RoutineAddress{0x00401000}));
  EXPECT_EQ(ReadField("text", "kinds"), FieldValue(std::string("ab")));
  // Its contents would be in the auxiliary file.
  EXPECT_EQ(ReadField("blob", "kinds"), FieldValue());
}

TEST_F(RecordDatabaseTest, FieldNamesMatchApartFromAsciiCase) {
  // "\x81\x41" and "\x81\x61" are two double-byte characters whose trail
  // bytes are 'A' and 'a': different characters, not different cases.
  DatabaseImage image({{"Name", kText, 4}, {"NAME", kText, 4}, {"\x81\x41", kText, 4}}, 1, 1);
  image.PutText(0, 0, "one");
  image.PutText(0, 1, "two");
  image.PutText(0, 2, "gbk");
  Open(image);
  GoToFirstRecord();
  // The first match in field order.
  EXPECT_EQ(ReadField("nAmE", "db"), FieldValue(std::string("one")));
  EXPECT_EQ(ReadField("\x81\x41", "db"), FieldValue(std::string("gbk")));
  EXPECT_EQ(ReadField("\x81\x61", "db"), FieldValue());
  EXPECT_EQ(ReadField("Nam", "db"), FieldValue());
}

TEST_F(RecordDatabaseTest, ReadFindsTheDatabaseByAliasAndWriteUsesTheCurrentOne) {
  DatabaseImage first = SmallDatabase();
  first.PutText(0, kName, "first");
  DatabaseImage second = SmallDatabase();
  second.PutText(0, kName, "second");
  ASSERT_EQ(OpenDatabase(Write("first.edb", first.bytes), "one"), 1);
  ASSERT_EQ(OpenDatabase(Write("second.edb", second.bytes), "two"), 1);
  GoToFirstRecord();
  EXPECT_EQ(ReadField("Name", "one"), FieldValue(std::string("first")));
  EXPECT_EQ(WriteField("Name", "new"), 1);
  EXPECT_EQ(ReadField("Name", "two"), FieldValue(std::string("new")));
  EXPECT_EQ(ReadField("Name", "one"), FieldValue(std::string("first")));
  EXPECT_EQ(ReadField("Name", "three"), FieldValue());
}

// --- Writing: the fixed-width text rule ---------------------------------------

struct TextCase {
  const char* what;
  std::string written;
  std::string stored;  // the field's 8 bytes
  std::string read;
};

class FixedWidthText : public RecordDatabaseTest, public testing::WithParamInterface<TextCase> {};

TEST_P(FixedWidthText, StoresOneFieldAndReadsItBack) {
  DatabaseImage image = SmallDatabase();
  Open(image);
  GoToFirstRecord();
  ASSERT_EQ(SkipRecords(), 1);
  EXPECT_EQ(WriteField("name", GetParam().written), 1);
  EXPECT_EQ(TextOf(ReadField("Name", "db")), GetParam().read);
  // The field's bytes and nothing else changed.
  DatabaseImage expected = image;
  std::copy(GetParam().stored.begin(), GetParam().stored.end(), expected.bytes.begin() + expected.Place(1, kName));
  EXPECT_EQ(Read("db.edb"), expected.bytes);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, FixedWidthText,
    testing::Values(TextCase{"Short", "ab", std::string("ab\0\0\0\0\0\0", 8), "ab"},
                    TextCase{"Empty", "", std::string(8, '\0'), ""},
                    TextCase{"OneShort", "1234567", std::string("1234567\0", 8), "1234567"},
                    TextCase{"Width", "12345678", "12345678", "12345678"},
                    TextCase{"Longer", "123456789AB", "12345678", "12345678"},
                    // A double-byte character across the cut is split.
                    TextCase{"SplitCharacter", "1234567\xB0\xA1", "1234567\xB0", "1234567\xB0"},
                    // A zero byte inside the value ends the text that is read.
                    TextCase{"InnerZero", std::string("ab\0cd", 5), std::string("ab\0cd\0\0\0", 8), "ab"}),
    [](const auto& info) { return info.param.what; });

TEST_F(RecordDatabaseTest, WriteNeedsATextField) {
  const DatabaseImage image = SmallDatabase();
  Open(image);
  GoToFirstRecord();
  EXPECT_EQ(WriteField("Count", "5"), 0);
  EXPECT_EQ(WriteField("Absent", "5"), 0);
  EXPECT_EQ(Read("db.edb"), image.bytes);
}

// --- A file that holds less than its header declares ---------------------------

std::vector<std::uint8_t> CutAt(std::size_t size) {
  std::vector<std::uint8_t> bytes = SmallDatabase().bytes;
  bytes.resize(size);
  return bytes;
}

struct DamagedCase {
  const char* what;
  std::vector<std::uint8_t> bytes;
  int record;            // the record the operations stand on
  std::string nameRead;  // the value of "Name" there
  int written;           // the result of writing "x" to it
};

void PrintTo(const DamagedCase& c, std::ostream* out) { *out << c.what; }

class DamagedDatabase : public RecordDatabaseTest, public testing::WithParamInterface<DamagedCase> {};

TEST_P(DamagedDatabase, FieldOutsideTheFileReadsEmptyAndIsNotWritten) {
  const DamagedCase& c = GetParam();
  ASSERT_EQ(OpenDatabase(Write("db.edb", c.bytes), "db"), 1);
  GoToFirstRecord();
  for (int i = 0; i < c.record; ++i) ASSERT_EQ(SkipRecords(), 1);
  EXPECT_EQ(ReadField("Name", "db"), FieldValue(c.nameRead));
  EXPECT_EQ(WriteField("Name", "x"), c.written);
  const std::vector<std::uint8_t> after = Read("db.edb");
  EXPECT_EQ(after.size(), c.bytes.size());
  if (c.written == 0) {
    EXPECT_EQ(after, c.bytes);
  }
}

const DatabaseImage kSmall = SmallDatabase();

INSTANTIATE_TEST_SUITE_P(
    Files, DamagedDatabase,
    testing::Values(
        // The header counts five records, the file holds two.
        DamagedCase{"CountedRecordNotHeld", DatabaseImage(kSmallFields, 5, 2).bytes, 2, "", 0},
        DamagedCase{"FieldCutShort", CutAt(kSmall.Place(2, kName) + 7), 2, "", 0},
        // Its last byte is the file's last byte: the field lies within the file.
        DamagedCase{"FieldEndsWithTheFile", CutAt(kSmall.Place(2, kName) + 8), 2, "klmnopqr", 1},
        // A text field 4 GB wide in a record of that size: nothing of that
        // width is reserved, read or written.
        DamagedCase{"TextWiderThanTheFile",
                    DatabaseImage({{"Count", kInt32, 4}, {"Name", kText, 0xFFFFFF00u}}, 1, 0).bytes, 0, "", 0}),
    [](const auto& info) { return info.param.what; });

TEST_F(RecordDatabaseTest, FileCutAfterTheOpenIsNotMadeLongerAgain) {
  const DatabaseImage image = SmallDatabase();
  Open(image);
  GoToFirstRecord();
  ASSERT_EQ(SkipRecords(), 1);
  ASSERT_EQ(SkipRecords(), 1);
  // Another program cuts the file inside the third record's "Name".
  const std::size_t cut = image.Place(2, kName) + 2;
  fs::resize_file(Path("db.edb"), cut);
  EXPECT_EQ(ReadField("Name", "db"), FieldValue(std::string()));
  EXPECT_EQ(WriteField("Name", "x"), 0);
  EXPECT_EQ(fs::file_size(Path("db.edb")), cut);
  // The field before it in the record still lies within the file.
  EXPECT_EQ(ReadField("Count", "db"), FieldValue(std::int32_t{0x6A696867}));
}

// --- The record position -----------------------------------------------------

TEST_F(RecordDatabaseTest, SkipWalksToTheEndPositionAndStops) {
  DatabaseImage image = SmallDatabase(2);
  image.PutText(0, kName, "r0");
  image.PutText(1, kName, "r1");
  Open(image);
  GoToFirstRecord();
  EXPECT_EQ(TextOf(ReadField("Name", "db")), "r0");
  EXPECT_EQ(SkipRecords(), 1);
  EXPECT_EQ(TextOf(ReadField("Name", "db")), "r1");
  EXPECT_EQ(SkipRecords(), 1);
  // The end position: every field reads as the empty text, nothing is
  // written and the position stays.
  EXPECT_EQ(ReadField("Name", "db"), FieldValue(std::string()));
  EXPECT_EQ(ReadField("Count", "db"), FieldValue(std::string()));
  EXPECT_EQ(WriteField("Name", "x"), 0);
  EXPECT_EQ(SkipRecords(), 0);
  EXPECT_EQ(Read("db.edb"), image.bytes);
  GoToFirstRecord();
  EXPECT_EQ(TextOf(ReadField("Name", "db")), "r0");
}

class EmptyDatabase : public RecordDatabaseTest, public testing::WithParamInterface<std::int32_t> {};

TEST_P(EmptyDatabase, HasOnlyTheEndPosition) {
  DatabaseImage image = SmallDatabase(0);
  image.SetRecordCount(GetParam());
  Open(image);
  GoToFirstRecord();
  EXPECT_EQ(ReadField("Name", "db"), FieldValue(std::string()));
  EXPECT_EQ(WriteField("Name", "x"), 0);
  EXPECT_EQ(SkipRecords(), 0);
  EXPECT_EQ(Read("db.edb"), image.bytes);
}

// A negative count counts as none.
INSTANTIATE_TEST_SUITE_P(Counts, EmptyDatabase, testing::Values(0, -1, INT32_MIN));

TEST_F(RecordDatabaseTest, RecordCountIsReadFromTheFileAtEachSkip) {
  DatabaseImage image = SmallDatabase(2);
  image.SetRecordCount(1);
  Open(image);
  GoToFirstRecord();
  EXPECT_EQ(SkipRecords(), 1);
  EXPECT_EQ(SkipRecords(), 0);
  // Another writer adds the second record to the header.
  image.SetRecordCount(2);
  std::fstream(Path("db.edb"), std::ios::binary | std::ios::in | std::ios::out)
      .write(reinterpret_cast<const char*>(image.bytes.data()), 20);
  EXPECT_EQ(SkipRecords(), 1);
  EXPECT_EQ(SkipRecords(), 0);
}

}  // namespace
