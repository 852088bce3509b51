// The icon files and the contact picture are handed whole to Windows and to
// the picture decoder, which trust their headers: these tests read the
// committed files back and check every field that those readers rely on.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

using Bytes = std::vector<std::uint8_t>;

// Paths are joined to SOURCE_DIR; a file that cannot be opened gives an empty vector, which the
// size checks then report.
Bytes ReadFile(const std::string& relative_path) {
  std::ifstream file(std::string(SOURCE_DIR) + "/" + relative_path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// Builds the value from the highest byte down: width 2 over bytes 0x7E, 0x25 gives 0x257E = 9598.
// at throws on input that is too short.
std::uint32_t LittleEndian(const Bytes& bytes, std::size_t offset, std::size_t width) {
  std::uint32_t value = 0;
  for (std::size_t i = width; i-- > 0;) value = value << 8 | bytes.at(offset + i);
  return value;
}

std::uint16_t Le16(const Bytes& bytes, std::size_t offset) {
  return static_cast<std::uint16_t>(LittleEndian(bytes, offset, 2));
}

std::uint32_t Le32(const Bytes& bytes, std::size_t offset) { return LittleEndian(bytes, offset, 4); }

// Big-endian, as PNG stores its numbers: bytes 00 00 00 50 give 80.
std::uint32_t Be32(const Bytes& bytes, std::size_t offset) {
  std::uint32_t value = 0;
  for (std::size_t i = 0; i < 4; ++i) value = value << 8 | bytes.at(offset + i);
  return value;
}

constexpr std::size_t kIconDirSize = 6;
constexpr std::size_t kIconDirEntrySize = 16;
// 22 bytes: the image data starts right after the header and the single entry, and the entry's
// offset field must say so.
constexpr std::size_t kImageOffset = kIconDirSize + kIconDirEntrySize;
constexpr std::uint32_t kBitmapInfoHeaderSize = 40;

struct IconCase {
  const char* path;
  std::uint32_t side;
  // Expected total size, which BitmapHeaderColourAndMaskFillTheImage also derives independently
  // from side.
  std::size_t file_size;
};

class IconFileTest : public testing::TestWithParam<IconCase> {
 protected:
  void SetUp() override { icon_ = ReadFile(GetParam().path); }
  Bytes icon_;
};

TEST_P(IconFileTest, HasTheExpectedSize) { EXPECT_EQ(icon_.size(), GetParam().file_size); }

TEST_P(IconFileTest, DirectoryHoldsOneIcon) {
  ASSERT_GE(icon_.size(), kImageOffset);
  EXPECT_EQ(Le16(icon_, 0), 0u);  // reserved
  EXPECT_EQ(Le16(icon_, 2), 1u);  // type: icon
  EXPECT_EQ(Le16(icon_, 4), 1u);  // count
}

TEST_P(IconFileTest, EntryDescribesThe32BitImage) {
  // Needed because width, height and colour count are read with operator[], which does not check
  // bounds.
  ASSERT_GE(icon_.size(), kImageOffset);
  const std::size_t entry = kIconDirSize;
  EXPECT_EQ(icon_[entry + 0], GetParam().side);  // width
  EXPECT_EQ(icon_[entry + 1], GetParam().side);  // height
  EXPECT_EQ(icon_[entry + 2], 0u);               // colour count
  EXPECT_EQ(Le16(icon_, entry + 4), 1u);         // planes
  EXPECT_EQ(Le16(icon_, entry + 6), 32u);        // bits per pixel
  // The byte size covers everything after the directory, so the image must be the file's last
  // data.
  EXPECT_EQ(Le32(icon_, entry + 8), icon_.size() - kImageOffset);
  EXPECT_EQ(Le32(icon_, entry + 12), kImageOffset);
}

TEST_P(IconFileTest, BitmapHeaderColourAndMaskFillTheImage) {
  ASSERT_GE(icon_.size(), kImageOffset + kBitmapInfoHeaderSize);
  const std::size_t header = kImageOffset;
  const std::uint32_t side = GetParam().side;
  EXPECT_EQ(Le32(icon_, header + 0), kBitmapInfoHeaderSize);
  EXPECT_EQ(Le32(icon_, header + 4), side);      // width
  // A 16-pixel icon therefore says 32.
  EXPECT_EQ(Le32(icon_, header + 8), 2 * side);  // height of colour and mask together
  EXPECT_EQ(Le16(icon_, header + 12), 1u);       // planes
  EXPECT_EQ(Le16(icon_, header + 14), 32u);      // bits per pixel
  EXPECT_EQ(Le32(icon_, header + 16), 0u);       // uncompressed

  // Colour takes 4 bytes per pixel; the mask takes 1 bit per pixel with rows padded to 32 bits, so
  // a 16-pixel side gives (16 + 31) / 32 × 4 = 4 bytes a row.
  const std::size_t colour_size = std::size_t{side} * side * 4;
  const std::size_t mask_row_size = (side + 31) / 32 * 4;
  // For box_picture.ico: 22 + 40 + 1024 + 4 × 16 = 1150, its listed size.
  EXPECT_EQ(kImageOffset + kBitmapInfoHeaderSize + colour_size + mask_row_size * side, icon_.size());
}

INSTANTIATE_TEST_SUITE_P(Icons, IconFileTest,
                         testing::Values(IconCase{"resources/icons/box_icon.ico", 96, 38078},
                                         IconCase{"resources/icons/box_picture.ico", 16, 1150},
                                         IconCase{"resources/icons/program.ico", 48, 9662}),
                         [](const testing::TestParamInfo<IconCase>& info) {
                           // Names are the file name without folder and extension, underscores
                           // removed because GoogleTest parameter names must be alphanumeric:
                           // box_icon.ico becomes boxicon.
                           const std::string path = info.param.path;
                           const std::size_t name = path.rfind('/') + 1;
                           std::string result = path.substr(name, path.rfind('.') - name);
                           result.erase(std::remove(result.begin(), result.end(), '_'), result.end());
                           return result;
                         });

struct PngChunk {
  std::string type;
  std::size_t data_offset;
};

// Each chunk is a 4-byte length, a 4-byte type, the data and a 4-byte CRC, hence 12 + length per
// step; parsing stops once fewer than 12 bytes remain, and CRCs are not checked.
std::vector<PngChunk> PngChunks(const Bytes& png) {
  std::vector<PngChunk> chunks;
  std::size_t offset = 8;  // after the signature
  while (offset + 12 <= png.size()) {
    const std::uint32_t length = Be32(png, offset);
    // data_offset points past the length and type to the chunk's data.
    chunks.push_back({std::string(png.begin() + offset + 4, png.begin() + offset + 8), offset + 8});
    offset += 12 + std::size_t{length};
  }
  return chunks;
}

TEST(ContactPictureTest, ChunksAreThoseOfAnEditedRgbaPicture) {
  const Bytes png = ReadFile("resources/art/contact.png");
  const Bytes signature{0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  ASSERT_GE(png.size(), signature.size());
  ASSERT_TRUE(std::equal(signature.begin(), signature.end(), png.begin()));

  const std::vector<PngChunk> chunks = PngChunks(png);
  std::vector<std::string> types;
  for (const PngChunk& chunk : chunks) {
    // Runs of one type collapse into one, so the test does not depend on how many IDAT or tEXt
    // chunks the file has.
    if (types.empty() || types.back() != chunk.type) types.push_back(chunk.type);
  }
  EXPECT_EQ(types, (std::vector<std::string>{"IHDR", "tEXt", "iTXt", "IDAT", "IEND"}));

  ASSERT_FALSE(chunks.empty());
  // IHDR's data holds width, height, bit depth, colour type, compression, filter and interlace, so
  // interlace is byte 12.
  const std::size_t header = chunks.front().data_offset;
  EXPECT_EQ(Be32(png, header + 0), 80u);  // width
  EXPECT_EQ(Be32(png, header + 4), 23u);  // height
  EXPECT_EQ(png.at(header + 8), 8u);      // bits per channel
  EXPECT_EQ(png.at(header + 9), 6u);      // colour type: RGB with alpha
  EXPECT_EQ(png.at(header + 12), 0u);     // not interlaced
}

}  // namespace
