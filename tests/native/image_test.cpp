// Picture decoding: channel order and size are what GDI expects, and broken
// data gives nothing instead of a crash.
#include <gtest/gtest.h>

#include <cstdio>
#include <vector>

#include <png.h>
#include <jpeglib.h>
#include <zlib.h>

#include "platform/image.h"

namespace {

// One red, one green, one blue and one half-transparent white pixel (RGBA).
const std::vector<std::uint8_t> kRgba = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 128};

// Two calls: the first, with a null buffer, only reports the size needed; the second writes, and
// the vector is shrunk to the size written. Row stride 0 lets libpng derive rows from width.
std::vector<std::uint8_t> EncodePng(int width, int height, const std::vector<std::uint8_t>& rgba) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = width;
  image.height = height;
  image.format = PNG_FORMAT_RGBA;
  png_alloc_size_t size = 0;
  // EXPECT, not ASSERT, because the function returns a value; on failure it still returns a
  // vector.
  EXPECT_TRUE(png_image_write_to_memory(&image, nullptr, &size, 0, rgba.data(), 0, nullptr));
  std::vector<std::uint8_t> file(size);
  EXPECT_TRUE(png_image_write_to_memory(&image, file.data(), &size, 0, rgba.data(), 0, nullptr));
  file.resize(size);
  return file;
}

// Every scanline repeats the same row, giving a picture of one solid colour.
std::vector<std::uint8_t> EncodeJpeg(int width, int height, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
  jpeg_compress_struct info{};
  jpeg_error_mgr error{};
  info.err = jpeg_std_error(&error);
  jpeg_create_compress(&info);
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  jpeg_mem_dest(&info, &buffer, &size);
  info.image_width = width;
  info.image_height = height;
  info.input_components = 3;
  info.in_color_space = JCS_RGB;
  // libjpeg requires in_color_space to be set before jpeg_set_defaults, which reads it.
  jpeg_set_defaults(&info);
  jpeg_set_quality(&info, 95, TRUE);
  jpeg_start_compress(&info, TRUE);
  std::vector<std::uint8_t> row(static_cast<std::size_t>(width) * 3);
  for (int x = 0; x < width; ++x) {
    row[x * 3] = r;
    row[x * 3 + 1] = g;
    row[x * 3 + 2] = b;
  }
  while (info.next_scanline < info.image_height) {
    JSAMPROW rows[] = {row.data()};
    jpeg_write_scanlines(&info, rows, 1);
  }
  jpeg_finish_compress(&info);
  jpeg_destroy_compress(&info);
  // jpeg_mem_dest allocated the buffer, so it is copied out and released with free.
  std::vector<std::uint8_t> file(buffer, buffer + size);
  std::free(buffer);
  return file;
}

TEST(DecodePng, GivesStraightBgraRowsTopDown) {
  const auto file = EncodePng(2, 2, kRgba);
  const auto image = DecodeImage(file);
  ASSERT_TRUE(image);
  EXPECT_EQ(image->width, 2);
  EXPECT_EQ(image->height, 2);
  EXPECT_EQ(image->channels, 4);
  // Red and blue swap places; the half-transparent white keeps 255, 255, 255 beside alpha 128, so
  // colours are not premultiplied by alpha.
  const std::vector<std::uint8_t> bgra = {0, 0, 255, 255, 0, 255, 0, 255, 255, 0, 0, 255, 255, 255, 255, 128};
  EXPECT_EQ(image->pixels, bgra);
}

TEST(DecodeJpeg, GivesBgrPixels) {
  const auto file = EncodeJpeg(16, 8, 200, 40, 10);
  const auto image = DecodeImage(file);
  ASSERT_TRUE(image);
  EXPECT_EQ(image->width, 16);
  EXPECT_EQ(image->height, 8);
  EXPECT_EQ(image->channels, 3);
  ASSERT_EQ(image->pixels.size(), 16u * 8u * 3u);
  // Lossy: near the colour, in B, G, R order.
  EXPECT_NEAR(image->pixels[0], 10, 6);
  EXPECT_NEAR(image->pixels[1], 40, 6);
  EXPECT_NEAR(image->pixels[2], 200, 6);
}

TEST(DecodeImage, RefusesWhatItCannotRead) {
  const auto png = EncodePng(2, 2, kRgba);
  const auto jpeg = EncodeJpeg(8, 8, 1, 2, 3);
  // An empty file, a GIF signature alone, and PNG and JPEG files cut short.
  const std::vector<std::vector<std::uint8_t>> files = {
      {},
      {'G', 'I', 'F', '8', '9', 'a'},
      {png.begin(), png.begin() + 40},
      {jpeg.begin(), jpeg.begin() + 20},
  };
  for (const auto& file : files) EXPECT_FALSE(DecodeImage(file)) << "file of " << file.size() << " bytes";
}

// Most significant byte first: value 0x0102 over 2 bytes writes 0x01 then 0x02.
void PutBigEndian(std::vector<std::uint8_t>& file, std::size_t offset, std::uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) file[offset + i] = static_cast<std::uint8_t>(value >> 8 * (bytes - 1 - i));
}

// A small PNG whose header (IHDR, with its CRC made good) declares the size.
std::vector<std::uint8_t> PngDeclaring(std::uint32_t width, std::uint32_t height) {
  std::vector<std::uint8_t> file = EncodePng(2, 2, kRgba);
  // After the 8-byte signature and 4-byte length, IHDR's type starts at 12 and its 13 data bytes
  // at 16; the CRC at 29 covers type and data, 17 bytes.
  constexpr std::size_t kIhdrType = 12, kIhdrData = 16, kIhdrCrc = 29;
  PutBigEndian(file, kIhdrData, width, 4);
  PutBigEndian(file, kIhdrData + 4, height, 4);
  // crc32(0, nullptr, 0) gives zlib's starting value.
  const auto crc = crc32(crc32(0, nullptr, 0), &file[kIhdrType], kIhdrCrc - kIhdrType);
  PutBigEndian(file, kIhdrCrc, static_cast<std::uint32_t>(crc), 4);
  return file;
}

// A small JPEG whose frame header (SOF0) declares the size.
std::vector<std::uint8_t> JpegDeclaring(std::uint16_t width, std::uint16_t height) {
  std::vector<std::uint8_t> file = EncodeJpeg(8, 8, 1, 2, 3);
  // Starts after the 2-byte start-of-image marker; each segment's 2-byte length counts itself but
  // not the marker, hence 2 + length to the next marker.
  std::size_t frame = 2;
  while (!(file[frame] == 0xFF && file[frame + 1] == 0xC0)) frame += 2 + (file[frame + 2] << 8 | file[frame + 3]);
  // In SOF0 the length and the precision byte come first, so height sits at 5 and width at 7.
  PutBigEndian(file, frame + 5, height, 2);
  PutBigEndian(file, frame + 7, width, 2);
  return file;
}

struct SizeCase {
  const char* what;
  std::vector<std::uint8_t> file;
  bool decodes;
};

TEST(DecodeImage, RefusesAPictureOfMoreThan4096PixelsOnASide) {
  // The limit includes 4096 and applies to each side separately. For the JPEG header, 65500 ×
  // 21858 × 3 bytes is 4,295,097,000, which passes 2^32 by 129,704, less than one 196,500-byte
  // row.
  const SizeCase cases[] = {
      {"PNG 4096 x 1", EncodePng(4096, 1, std::vector<std::uint8_t>(4096 * 4, 7)), true},
      {"PNG 1 x 4096", EncodePng(1, 4096, std::vector<std::uint8_t>(4096 * 4, 7)), true},
      {"PNG 4097 x 1", EncodePng(4097, 1, std::vector<std::uint8_t>(4097 * 4, 7)), false},
      {"PNG 1 x 4097", EncodePng(1, 4097, std::vector<std::uint8_t>(4097 * 4, 7)), false},
      {"JPEG 4096 x 8", EncodeJpeg(4096, 8, 1, 2, 3), true},
      {"JPEG 4097 x 8", EncodeJpeg(4097, 8, 1, 2, 3), false},
      {"JPEG 8 x 4097", EncodeJpeg(8, 4097, 1, 2, 3), false},
      // Headers whose pixels would take gigabytes, and on a 32-bit size_t a
      // product that wraps round to a buffer smaller than one row.
      {"PNG header 65500 x 21858", PngDeclaring(65500, 21858), false},
      {"JPEG header 65500 x 21858", JpegDeclaring(65500, 21858), false},
  };
  for (const SizeCase& c : cases) {
    const auto image = DecodeImage(c.file);
    EXPECT_EQ(image.has_value(), c.decodes) << c.what;
  }
}

}  // namespace
