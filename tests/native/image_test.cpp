// Picture decoding: channel order and size are what GDI expects, and broken
// data gives nothing instead of a crash.
#include <gtest/gtest.h>

#include <cstdio>
#include <vector>

#include <png.h>
#include <jpeglib.h>

#include "platform/image.h"

namespace {

// One red, one green, one blue and one half-transparent white pixel (RGBA).
const std::vector<std::uint8_t> kRgba = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 128};

std::vector<std::uint8_t> EncodePng(int width, int height, const std::vector<std::uint8_t>& rgba) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = width;
  image.height = height;
  image.format = PNG_FORMAT_RGBA;
  png_alloc_size_t size = 0;
  EXPECT_TRUE(png_image_write_to_memory(&image, nullptr, &size, 0, rgba.data(), 0, nullptr));
  std::vector<std::uint8_t> file(size);
  EXPECT_TRUE(png_image_write_to_memory(&image, file.data(), &size, 0, rgba.data(), 0, nullptr));
  file.resize(size);
  return file;
}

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
  const std::vector<std::vector<std::uint8_t>> files = {
      {},
      {'G', 'I', 'F', '8', '9', 'a'},
      {png.begin(), png.begin() + 40},
      {jpeg.begin(), jpeg.begin() + 20},
  };
  for (const auto& file : files) EXPECT_FALSE(DecodeImage(file)) << "file of " << file.size() << " bytes";
}

}  // namespace
