#include "platform/image.h"

#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <optional>

#include <png.h>
#include <jpeglib.h>

namespace {

constexpr std::uint8_t kPngSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
constexpr std::uint8_t kJpegSignature[] = {0xFF, 0xD8, 0xFF};
constexpr std::uint32_t kLargestSide = 4096;
constexpr int kBgraChannels = 4;
constexpr int kBgrChannels = 3;

bool StartsWith(ByteView file, ByteView signature) {
  return file.size() >= signature.size() && std::memcmp(file.data(), signature.data(), signature.size()) == 0;
}

struct JpegError {
  jpeg_error_mgr manager;
  std::jmp_buf jump;
};

void JpegFail(j_common_ptr info) {
  std::longjmp(reinterpret_cast<JpegError*>(info->err)->jump, 1);
}

void JpegSilence(j_common_ptr) {}

// Bytes of the pixels of a picture of this size; nothing for one without
// pixels or with a side above the largest. Its largest size takes 64 MiB, so
// the product fits a 32-bit size_t.
std::optional<std::size_t> PixelBytes(std::uint32_t width, std::uint32_t height, int channels) {
  if (width == 0 || height == 0 || width > kLargestSide || height > kLargestSide) return std::nullopt;
  return std::size_t{width} * height * static_cast<std::size_t>(channels);
}

// Reads the picture into `image`; false for one larger than the largest.
// A damaged file leaves through the error manager's jump.
bool ReadJpeg(jpeg_decompress_struct& info, DecodedImage& image) {
  jpeg_read_header(&info, TRUE);
  // Before libjpeg reserves its row buffers.
  if (!PixelBytes(info.image_width, info.image_height, kBgrChannels)) return false;
  info.out_color_space = JCS_EXT_BGR;
  jpeg_start_decompress(&info);
  const std::optional<std::size_t> bytes = PixelBytes(info.output_width, info.output_height, kBgrChannels);
  if (!bytes) return false;
  image.width = static_cast<int>(info.output_width);
  image.height = static_cast<int>(info.output_height);
  image.channels = kBgrChannels;
  image.pixels.resize(*bytes);
  const std::size_t stride = std::size_t{info.output_width} * kBgrChannels;
  while (info.output_scanline < info.output_height) {
    JSAMPROW row = image.pixels.data() + stride * info.output_scanline;
    jpeg_read_scanlines(&info, &row, 1);
  }
  jpeg_finish_decompress(&info);
  return true;
}

}  // namespace

std::optional<DecodedImage> DecodePng(ByteView file) {
  png_image png{};
  png.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&png, file.data(), file.size())) return std::nullopt;
  const std::optional<std::size_t> bytes = PixelBytes(png.width, png.height, kBgraChannels);
  if (!bytes) {
    png_image_free(&png);
    return std::nullopt;
  }
  png.format = PNG_FORMAT_BGRA;
  DecodedImage image;
  image.width = static_cast<int>(png.width);
  image.height = static_cast<int>(png.height);
  image.channels = kBgraChannels;
  image.pixels.resize(*bytes);
  if (!png_image_finish_read(&png, nullptr, image.pixels.data(), 0, nullptr)) {
    png_image_free(&png);
    return std::nullopt;
  }
  return image;
}

std::optional<DecodedImage> DecodeJpeg(ByteView file) {
  jpeg_decompress_struct info{};
  JpegError error{};
  info.err = jpeg_std_error(&error.manager);
  error.manager.error_exit = JpegFail;
  error.manager.output_message = JpegSilence;
  // Kept outside the setjmp frame so that nothing lives across the jump.
  DecodedImage* result = new DecodedImage();
  if (setjmp(error.jump)) {
    jpeg_destroy_decompress(&info);
    delete result;
    return std::nullopt;
  }
  jpeg_create_decompress(&info);
  jpeg_mem_src(&info, file.data(), static_cast<unsigned long>(file.size()));
  const bool read = ReadJpeg(info, *result);
  jpeg_destroy_decompress(&info);
  std::optional<DecodedImage> image;
  if (read) image = std::move(*result);
  delete result;
  return image;
}

std::optional<DecodedImage> DecodeImage(ByteView file) {
  if (StartsWith(file, kPngSignature)) return DecodePng(file);
  if (StartsWith(file, kJpegSignature)) return DecodeJpeg(file);
  return std::nullopt;
}
