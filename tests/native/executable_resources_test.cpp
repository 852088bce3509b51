// The resources of setup.exe as Windows reads them (version block, manifest,
// program icon) and the application archive in its read-only data.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "pe_builds.h"
#include "pe_version.h"

namespace {

// Value every version block's signature field must hold, so a block read from the wrong place
// fails here before any version field is compared.
constexpr std::uint32_t kVersionSignature = 0xFEEF04BD;
constexpr std::uint32_t kVersion3030High = 3 << 16 | 0;  // 3.0
constexpr std::uint32_t kVersion3030Low = 3 << 16 | 0;   // .3.0
constexpr std::uint32_t kOsWindows32 = 4;
constexpr std::uint32_t kTypeApplication = 1;
// The one string-table key the block must have; the whole list is compared, so a second table
// fails the test too.
constexpr std::u16string_view kStringTable = u"080404b0";
constexpr std::uint16_t kLanguageChineseSimplified = 0x0804;
constexpr std::uint16_t kCodePageUtf16 = 1200;

constexpr std::u16string_view kBlurb =
    u"桉墨屿抽奖软件是一款文字/照片全功能抽奖软件、界面简洁、操作简单、可视化编辑界面，容易上手的抽奖软件，"
    u"适用于年会抽奖、晚会抽奖、活动抽奖、婚礼抽奖、庆典抽奖、生日抽奖等各类抽奖活动。";
// Compared as an ordered vector of pairs, so the strings must come in this order with these exact
// values, and any extra or missing key fails.
const std::vector<std::pair<std::u16string, std::u16string>> kVersionStrings = {
    {u"FileVersion", u"3.0.3.0"},
    {u"FileDescription", std::u16string(kBlurb)},
    {u"ProductName", u"桉墨屿抽奖安装"},
    {u"ProductVersion", u"3.0.3.0"},
    {u"CompanyName", u"桉墨屿软件工作室"},
    {u"LegalCopyright", u"© 2016 桉墨屿软件工作室"},
    {u"Comments", std::u16string(kBlurb)},
};

constexpr std::uint16_t kManifestId = 1;
constexpr std::string_view kXmlDeclaration = R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)";
constexpr std::string_view kCommonControls = "Microsoft.Windows.Common-Controls";
constexpr std::string_view kCommonControlsToken = "6595b64144ccf1df";

// The icon group is named, not numbered, and the icon test looks it up by this name with a zero
// id.
constexpr std::u16string_view kIconName = u"DEFAULT_ICON";
constexpr std::uint8_t kIconSide = 48;
constexpr std::uint16_t kIconBits = 32;
// Size of the icon image resource: 40-byte bitmap header + 48 × 48 × 4 colour bytes (9216) + a
// mask of 48 rows of 4 bytes (384) = 9640.
constexpr std::uint32_t kIconBytes = 9640;
// The group directory header is three 16-bit words: reserved, type and image count.
constexpr std::size_t kGroupHeaderSize = 6;
constexpr std::uint32_t kBitmapHeaderSize = 40;

using Attributes = std::map<std::string, std::string>;
// Values are found by this sequence, so only double-quoted values with no space around the equals
// sign are read.
constexpr std::string_view kAssign = "=\"";

// The attributes of every element with the given tag, in document order.
std::vector<Attributes> Elements(std::string_view xml, std::string_view tag) {
  std::vector<Attributes> elements;
  const std::string open = "<" + std::string(tag) + " ";
  // The search text ends in a space, so a tag followed directly by a line break or '>' is not
  // matched, and neither is a longer tag name that starts with the same letters.
  for (std::size_t at = xml.find(open); at != std::string_view::npos; at = xml.find(open, at + 1)) {
    // The element text runs from after the tag name up to the first '>', so attribute values must
    // not contain '>'.
    const std::string_view element = xml.substr(at + open.size(), xml.find('>', at) - at - open.size());
    Attributes attributes;
    for (std::size_t equals = element.find(kAssign); equals != std::string_view::npos;
         equals = element.find(kAssign, equals + 1)) {
      // The name starts after the last space, tab or line break before the equals sign, so any of
      // these may separate it from the previous attribute.
      const std::size_t nameStart = element.find_last_of(" \n\t", equals) + 1;
      const std::size_t valueStart = equals + kAssign.size();
      const std::size_t valueEnd = element.find('"', valueStart);
      // A repeated attribute keeps its last value.
      attributes[std::string(element.substr(nameStart, equals - nameStart))] =
          std::string(element.substr(valueStart, valueEnd - valueStart));
    }
    elements.push_back(std::move(attributes));
  }
  return elements;
}

// Returns text from the start of open up to, but not including, close; empty when open is absent
// and the rest of text when close is absent. For "<a><b/></a>" with open "<a>" and close "</a>" it
// gives "<a><b/>".
std::string_view Between(std::string_view text, std::string_view open, std::string_view close) {
  const std::size_t start = text.find(open);
  if (start == std::string_view::npos) return {};
  const std::size_t end = text.find(close, start);
  return text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
}

// Little-endian read with no bounds check: bytes 0x30, 0x00 give 48.
std::uint16_t U16(ByteView data, std::size_t offset) {
  return static_cast<std::uint16_t>(data[offset] | data[offset + 1] << 8);
}
// Two 16-bit reads, the second shifted high: bytes 0xA8, 0x25, 0x00, 0x00 give 0x25A8 = 9640.
std::uint32_t U32(ByteView data, std::size_t offset) {
  return U16(data, offset) | static_cast<std::uint32_t>(U16(data, offset + 2)) << 16;
}

class ExecutableResourcesTest : public testing::TestWithParam<CrossBuild> {
 protected:
  // When the build is missing the test is skipped and setup_ stays empty; test bodies run only
  // after SetUp succeeds, so they may dereference setup_.
  void SetUp() override {
    std::optional<std::vector<std::uint8_t>> setup = ReadBuiltFile(GetParam().Setup());
    if (!setup) GTEST_SKIP() << GetParam().Setup() << " is not built";
    setup_.emplace(std::move(*setup));
    resources_ = setup_->Resources();
  }

  // Optional so that the file is constructed only once it has been read; resources_ is filled from
  // it once per test.
  std::optional<PeFile> setup_;
  std::vector<PeResource> resources_;
};

TEST_P(ExecutableResourcesTest, VersionBlock) {
  // Id 1 with an empty name; ASSERT stops the test so the empty optional is never dereferenced.
  const std::optional<PeResource> resource = FindResource(resources_, {kResourceVersion, {}}, {1, {}});
  ASSERT_TRUE(resource);
  const VersionBlock block = ReadVersionBlock(resource->data);
  EXPECT_EQ(block.signature, kVersionSignature);
  EXPECT_EQ(block.fileVersionHigh, kVersion3030High);
  EXPECT_EQ(block.fileVersionLow, kVersion3030Low);
  EXPECT_EQ(block.productVersionHigh, kVersion3030High);
  EXPECT_EQ(block.productVersionLow, kVersion3030Low);
  EXPECT_EQ(block.fileFlags, 0u);
  EXPECT_EQ(block.fileOs, kOsWindows32);
  EXPECT_EQ(block.fileType, kTypeApplication);
  EXPECT_EQ(block.stringTables, std::vector<std::u16string>{std::u16string(kStringTable)});
  EXPECT_EQ(block.strings, kVersionStrings);
  const std::vector<std::pair<std::uint16_t, std::uint16_t>> translations = {
      {kLanguageChineseSimplified, kCodePageUtf16}};
  EXPECT_EQ(block.translations, translations);
}

TEST_P(ExecutableResourcesTest, ManifestAsksForAdministratorAndCommonControls6) {
  const std::optional<PeResource> resource = FindResource(resources_, {kResourceManifest, {}}, {kManifestId, {}});
  ASSERT_TRUE(resource);
  EXPECT_EQ(resource->language, kLanguageNeutral);
  const std::string xml(resource->data.begin(), resource->data.end());
  // rfind from position 0 only matches at the very start, so nothing, not even a byte-order mark,
  // may come before the declaration.
  EXPECT_EQ(xml.rfind(kXmlDeclaration, 0), 0u) << xml;
  const std::string architecture = GetParam().manifestArchitecture;

  const std::vector<Attributes> identities = Elements(xml, "assemblyIdentity");
  // Two identities are expected: the executable's own, first in document order, and the one inside
  // the dependency.
  ASSERT_EQ(identities.size(), 2u) << xml;
  EXPECT_EQ(identities[0].at("type"), "win32");
  EXPECT_EQ(identities[0].at("processorArchitecture"), architecture);
  EXPECT_FALSE(identities[0].at("name").empty());
  EXPECT_FALSE(identities[0].at("version").empty());

  // Only the text of the first dependentAssembly block is searched, so the executable's own
  // identity is not counted here.
  const std::vector<Attributes> dependencies =
      Elements(Between(xml, "<dependentAssembly>", "</dependentAssembly>"), "assemblyIdentity");
  ASSERT_EQ(dependencies.size(), 1u) << xml;
  const Attributes expected = {{"type", "win32"},
                               {"name", std::string(kCommonControls)},
                               {"version", "6.0.0.0"},
                               {"processorArchitecture", architecture},
                               {"publicKeyToken", std::string(kCommonControlsToken)},
                               {"language", "*"}};
  // The map comparison requires exactly these six attributes and no others.
  EXPECT_EQ(dependencies[0], expected);

  const std::vector<Attributes> levels = Elements(xml, "requestedExecutionLevel");
  const Attributes administrator = {{"level", "requireAdministrator"}, {"uiAccess", "false"}};
  ASSERT_EQ(levels.size(), 1u) << xml;
  EXPECT_EQ(levels[0], administrator);
  // Plain text search over the whole manifest, so these words must not appear anywhere, comments
  // included.
  for (std::string_view absent : {"dpiAware", "compatibility"}) {
    EXPECT_EQ(xml.find(absent), std::string::npos) << absent;
  }
}

TEST_P(ExecutableResourcesTest, ProgramIconIsOneImageOf48PixelsAt32Bits) {
  const std::optional<PeResource> group =
      FindResource(resources_, {kResourceGroupIcon, {}}, {0, std::u16string(kIconName)});
  ASSERT_TRUE(group);
  EXPECT_EQ(group->language, kLanguageNeutral);
  const ByteView directory = group->data;
  // Six header bytes plus one 14-byte group entry; a second image would make it 34 bytes.
  ASSERT_EQ(directory.size(), kGroupHeaderSize + 14);
  EXPECT_EQ(U16(directory, 0), 0);  // reserved
  EXPECT_EQ(U16(directory, 2), 1);  // icons
  EXPECT_EQ(U16(directory, 4), 1);  // one image
  const ByteView entry = directory.subspan(kGroupHeaderSize);
  EXPECT_EQ(entry[0], kIconSide);
  EXPECT_EQ(entry[1], kIconSide);
  // Offset 6 of the entry holds the bit count, 8 the image's byte size and 12 the id of the icon
  // resource that holds the image.
  EXPECT_EQ(U16(entry, 6), kIconBits);
  EXPECT_EQ(U32(entry, 8), kIconBytes);

  // The image is found by the id read from the group entry, which is what ties the two resources
  // together.
  const std::optional<PeResource> image = FindResource(resources_, {kResourceIcon, {}}, {U16(entry, 12), {}});
  ASSERT_TRUE(image);
  EXPECT_EQ(image->language, kLanguageNeutral);
  ASSERT_EQ(image->data.size(), kIconBytes);
  EXPECT_EQ(U32(image->data, 0), kBitmapHeaderSize);
  EXPECT_EQ(U32(image->data, 4), kIconSide);
  // 2 × 48 = 96.
  EXPECT_EQ(U32(image->data, 8), 2u * kIconSide);  // colour and mask
  EXPECT_EQ(U16(image->data, 14), kIconBits);
}

TEST_P(ExecutableResourcesTest, ReadOnlyDataHoldsTheBuiltArchive) {
  const std::optional<std::vector<std::uint8_t>> archive = ReadBuiltFile(GetParam().Archive());
  ASSERT_TRUE(archive) << GetParam().Archive();
  std::vector<std::string> holders;
  // Each section is searched for the whole archive as one contiguous run of bytes; the expected
  // list names only .rdata, so a copy in any other section, or no copy at all, fails.
  for (const PeSection& section : setup_->sections()) {
    const ByteView data = setup_->SectionData(section);
    const std::boyer_moore_horspool_searcher archiveBytes(archive->begin(), archive->end());
    if (std::search(data.begin(), data.end(), archiveBytes) != data.end()) {
      holders.push_back(section.name);
    }
  }
  EXPECT_EQ(holders, std::vector<std::string>{".rdata"});
}

// Runs every test once for each entry of kCrossBuilds, named by BuildName.
INSTANTIATE_TEST_SUITE_P(Builds, ExecutableResourcesTest, testing::ValuesIn(kCrossBuilds), BuildName);

}  // namespace
