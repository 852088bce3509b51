// The application archive that each Windows build packs and links into
// setup.exe, read back byte by byte: its layout and every header field that
// the extraction relies on, whatever application was packed; then the
// sample application's own archive: its entries in their order and groups,
// and its pictures and sounds.
#include <algorithm>
#include <set>
#include <string>
#include <string_view>

#include <zlib.h>

#include "payload_built_archive.h"
#include "platform/image.h"
#include "platform/text.h"

namespace {

constexpr std::size_t kEntryCount = 155;
constexpr std::size_t kEndRecordSize = 22;
constexpr std::uint8_t kLocalSignature[] = {'P', 'K', 3, 4};
constexpr std::uint16_t kVersionNeeded = 20;
constexpr std::uint16_t kMethodStored = 0;
constexpr std::uint16_t kMethodDeflated = 8;
constexpr std::uint16_t kFlagEncrypted = 1 << 0;
constexpr std::uint16_t kFlagsCompression = 3 << 1;
constexpr std::uint16_t kFlagMaximumCompression = 1 << 1;
constexpr std::uint16_t kFlagDataDescriptor = 1 << 3;
constexpr std::uint16_t kFlagUtf8 = 1 << 11;
constexpr std::uint32_t kAttributeDirectory = 0x10;

bool EndsWith(std::string_view text, std::string_view end) {
  return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

// The central directory, group by group. A folder of "*" is the sub-folder
// whose name the application chooses.
struct Group {
  const char* folder;
  std::size_t files;
  const char* extension;
};
constexpr std::string_view kAnyName = "*/";
constexpr Group kLayout[] = {
    {"", 3, ""},
    {"anmoyu/", 21, ""},
    {"anmoyu/imagas/", 40, ".jpg"},
    {"anmoyu/img/", 52, ""},
    {"anmoyu/img/*/", 7, ".png"},
    {"anmoyu/sound/", 27, ".mp3"},
};
constexpr const char* kTopFiles[] = {"QRCodeWin32.dll", "Uninstall.exe", "anmoyu.exe"};

// Entries with a role in the installation: the programs it starts, links
// to and deletes, the folder it deletes, the files it rewrites. The copy of
// the QR-code library inside the application's folder has none: it goes
// with that folder.
constexpr const char* kRoleEntries[] = {
    "anmoyu.exe",        "Uninstall.exe",      "QRCodeWin32.dll",   "anmoyu/",
    "anmoyu/config.ini", "anmoyu/Restore.ini", "anmoyu/minger.edb", "anmoyu/imagas/",
};
// The sample carries the library twice, as the shipped application does.
constexpr const char* kQrCodeLibraries[] = {"QRCodeWin32.dll", "anmoyu/QRCodeWin32.dll"};

// A stream of whole MPEG-1 Layer III frames and nothing else.
bool IsMp3Frames(const std::vector<std::uint8_t>& file) {
  static constexpr int kBitrates[] = {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320};
  static constexpr int kSampleRates[] = {44100, 48000, 32000};
  std::size_t offset = 0;
  while (offset + 4 <= file.size()) {
    const std::uint8_t* h = &file[offset];
    const bool mpeg1Layer3 = h[0] == 0xFF && (h[1] & 0xFE) == 0xFA;
    const int bitrate = h[2] >> 4;
    const int sampleRate = (h[2] >> 2) & 3;
    if (!mpeg1Layer3 || bitrate == 0 || bitrate == 15 || sampleRate == 3) return false;
    const int padding = (h[2] >> 1) & 1;
    offset += 144 * kBitrates[bitrate] * 1000 / kSampleRates[sampleRate] + padding;
  }
  return offset > 0 && offset == file.size();
}

class PayloadArchiveTest : public BuiltArchiveTest {};

TEST_P(PayloadArchiveTest, IsOneVolumeOfEntriesInDirectoryOrderWithoutComment) {
  ASSERT_GE(bytes_.size(), sizeof kLocalSignature);
  EXPECT_TRUE(std::equal(std::begin(kLocalSignature), std::end(kLocalSignature), bytes_.begin()));
  EXPECT_EQ(archive_.commentLength, 0);
  EXPECT_EQ(archive_.endRecordOffset, bytes_.size() - kEndRecordSize);
  // Local headers follow each other in central-directory order, and the
  // central directory follows the last entry's data.
  std::size_t next = 0;
  for (const ZipEntry& entry : archive_.entries) {
    EXPECT_EQ(entry.localHeaderOffset, next) << entry.ReadableName();
    next = entry.dataOffset + entry.compressed.size();
  }
  EXPECT_EQ(archive_.directoryOffset, next);
}

TEST_P(PayloadArchiveTest, EveryHeaderHoldsWhatTheExtractionExpects) {
  for (const ZipEntry& entry : archive_.entries) {
    SCOPED_TRACE(entry.ReadableName());
    EXPECT_EQ(entry.local, entry.central);
    EXPECT_EQ(entry.central.versionNeeded, kVersionNeeded);
    EXPECT_EQ(entry.central.flags & (kFlagEncrypted | kFlagDataDescriptor | kFlagUtf8), 0);
    for (ByteView extra : {entry.localExtra, entry.centralExtra}) {
      const std::vector<std::uint16_t> ids = ExtraFieldIds(extra);
      EXPECT_NE(std::find(ids.begin(), ids.end(), kZipExtendedTimestamp), ids.end());
    }
    if (entry.IsFolder()) {
      EXPECT_EQ(entry.central.method, kMethodStored);
      EXPECT_EQ(entry.central.size, 0u);
      EXPECT_EQ(entry.central.compressedSize, 0u);
      EXPECT_NE(entry.externalAttributes & kAttributeDirectory, 0u);
    } else {
      EXPECT_EQ(entry.central.method, kMethodDeflated);
      EXPECT_EQ(entry.central.flags & kFlagsCompression, kFlagMaximumCompression);
      EXPECT_EQ(entry.externalAttributes & kAttributeDirectory, 0u);
      const std::vector<std::uint8_t> data = EntryData(entry);
      EXPECT_EQ(crc32(0, data.data(), static_cast<uInt>(data.size())), entry.central.crc);
    }
  }
}

TEST_P(PayloadArchiveTest, NamesAreRelativePathsBelowTheDestination) {
  for (const ZipEntry& entry : archive_.entries) {
    const std::string& name = entry.central.name;
    SCOPED_TRACE(entry.ReadableName());
    ASSERT_FALSE(name.empty());
    EXPECT_NE(name.front(), '/');
    // Code-page-936 trail bytes may equal "\" or ":", so look at characters only.
    for (const std::string& part : SplitText(name, "/")) {
      EXPECT_FALSE(part.empty());
      EXPECT_NE(part, "..");
      EXPECT_EQ(FindLastCharacter(part, '\\'), std::string::npos);
      EXPECT_EQ(FindLastCharacter(part, ':'), std::string::npos);
    }
  }
}

TEST_P(PayloadArchiveTest, EveryFolderComesBeforeWhatItHolds) {
  std::set<std::string> folders{""};
  for (const ZipEntry& entry : archive_.entries) {
    EXPECT_TRUE(folders.count(entry.Parent())) << entry.ReadableName();
    if (entry.IsFolder()) folders.insert(entry.central.name);
  }
}

TEST_P(PayloadArchiveTest, HoldsEachEntryWithARoleInTheInstallationOnce) {
  for (const char* name : kRoleEntries) {
    EXPECT_EQ(std::count_if(archive_.entries.begin(), archive_.entries.end(),
                            [name](const ZipEntry& entry) { return entry.central.name == name; }),
              1)
        << name;
  }
  // Chinese names are code-page-936 bytes, found as such.
  EXPECT_NE(archive_.Find("anmoyu/sound/背景5.mp3"), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Builds, PayloadArchiveTest, testing::ValuesIn(kCrossBuilds), BuildName);

class SampleArchiveLayout : public SampleArchiveTest {};

TEST_P(SampleArchiveLayout, HoldsAsManyEntriesAsTheShippedArchive) {
  EXPECT_EQ(archive_.declaredEntries, kEntryCount);
  EXPECT_EQ(archive_.entries.size(), kEntryCount);
}

TEST_P(SampleArchiveLayout, FoldersAndFilesComeInTheirOrder) {
  const std::vector<ZipEntry>& entries = archive_.entries;
  for (std::size_t i = 0; i < std::size(kTopFiles); ++i) {
    ASSERT_LT(i, entries.size());
    EXPECT_EQ(entries[i].central.name, kTopFiles[i]);
  }
  std::size_t i = 0;
  for (const Group& group : kLayout) {
    std::string folder = group.folder;
    SCOPED_TRACE(folder);
    if (!folder.empty()) {
      ASSERT_LT(i, entries.size());
      const ZipEntry& entry = entries[i++];
      ASSERT_TRUE(entry.IsFolder()) << entry.ReadableName();
      if (EndsWith(folder, kAnyName)) {
        EXPECT_EQ(entry.Parent(), folder.substr(0, folder.size() - kAnyName.size()));
        folder = entry.central.name;
      } else {
        EXPECT_EQ(entry.central.name, folder);
      }
    }
    for (std::size_t f = 0; f < group.files; ++f) {
      ASSERT_LT(i, entries.size());
      const ZipEntry& entry = entries[i++];
      EXPECT_FALSE(entry.IsFolder()) << entry.ReadableName();
      EXPECT_EQ(entry.Parent(), folder) << entry.ReadableName();
      EXPECT_TRUE(EndsWith(entry.central.name, group.extension)) << entry.ReadableName();
    }
  }
  EXPECT_EQ(i, entries.size());
}

TEST_P(SampleArchiveLayout, HoldsTheQrCodeLibraryAtTheTopAndInTheApplicationsFolder) {
  for (const char* name : kQrCodeLibraries) EXPECT_NE(archive_.Find(name), nullptr) << name;
}

TEST_P(SampleArchiveLayout, PicturesAndSoundsAreValidFiles) {
  for (const ZipEntry& entry : archive_.entries) {
    const std::string& name = entry.central.name;
    if (EndsWith(name, ".jpg")) {
      EXPECT_TRUE(DecodeJpeg(EntryData(entry))) << entry.ReadableName();
    } else if (EndsWith(name, ".png")) {
      EXPECT_TRUE(DecodePng(EntryData(entry))) << entry.ReadableName();
    } else if (EndsWith(name, ".mp3")) {
      EXPECT_TRUE(IsMp3Frames(EntryData(entry))) << entry.ReadableName();
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Builds, SampleArchiveLayout, testing::ValuesIn(kCrossBuilds), BuildName);

}  // namespace
