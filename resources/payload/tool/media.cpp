/*
 * Makes sample media in memory. Draw fills a Picture row by row from a shading function,
 * EncodeJpeg and EncodePng turn a Picture into file bytes through libjpeg and libpng, and
 * SilentMp3 repeats one fixed frame. Both encoders read pixels as width times height entries in
 * row order, the shape Draw produces. A libjpeg error ends the process, while a libpng error
 * throws std::runtime_error.
 */
#include "media.h"

// jpeglib.h needs FILE declared first.
#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <string>

#include <jpeglib.h>
#include <png.h>

#include "byte_writer.h"

namespace {

// libjpeg's 0 to 100 quality scale.
constexpr int kJpegQuality = 80;

// Frame header: sync, MPEG-1, Layer III, no CRC; 32 kbit/s, 48 kHz, no
// padding; mono, no emphasis. Each frame is 144 * 32000 / 48000 = 96 bytes,
// of which the header takes 4 and the mono side information 17; all zero
// side information means no main data, so the frame decodes to silence.
constexpr std::uint8_t kMp3FrameHeader[] = {0xFF, 0xFB, 0x14, 0xC0};
constexpr std::size_t kMp3FrameBytes = 96;
// An MPEG-1 Layer III frame always holds 1152 samples, which lasts 24 ms at 48000 Hz.
constexpr int kMp3SamplesPerFrame = 1152;
constexpr int kMp3SampleRate = 48000;

// libjpeg reports errors by calling a function that must not return.
[[noreturn]] void JpegFail(j_common_ptr info) {
  char message[JMSG_LENGTH_MAX];
  info->err->format_message(info, message);
  std::fprintf(stderr, "libjpeg: %s\n", message);
  std::exit(1);
}

}  // namespace

Picture Draw(int width, int height, const std::function<Rgba(int x, int y)>& shade) {
  Picture picture{width, height, {}};
  // The loops go y outer and x inner, so pixels come out top row first, as Picture's rows are
  // kept.
  picture.pixels.reserve(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) picture.pixels.push_back(shade(x, y));
  }
  return picture;
}

std::vector<std::uint8_t> EncodeJpeg(const Picture& picture) {
  jpeg_compress_struct info{};
  jpeg_error_mgr error{};
  info.err = jpeg_std_error(&error);
  // The handler is replaced before jpeg_create_compress, so errors raised during creation already
  // reach JpegFail.
  error.error_exit = JpegFail;
  jpeg_create_compress(&info);
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  // With a null buffer, libjpeg allocates the output itself with malloc. buffer and size are final
  // only after jpeg_finish_compress, and the buffer is released with std::free.
  jpeg_mem_dest(&info, &buffer, &size);
  info.image_width = static_cast<JDIMENSION>(picture.width);
  info.image_height = static_cast<JDIMENSION>(picture.height);
  info.input_components = 3;
  info.in_color_space = JCS_RGB;
  // jpeg_set_defaults reads in_color_space, so the colour space has to be set before it.
  jpeg_set_defaults(&info);
  jpeg_set_quality(&info, kJpegQuality, TRUE);
  jpeg_start_compress(&info, TRUE);
  std::vector<JSAMPLE> row(static_cast<std::size_t>(picture.width) * 3);
  while (info.next_scanline < info.image_height) {
    // next_scanline counts the rows written so far. Row 2 of a picture 10 wide starts at pixel 20.
    const Rgba* source = &picture.pixels[static_cast<std::size_t>(info.next_scanline) * picture.width];
    for (int x = 0; x < picture.width; ++x) {
      // Packs each pixel into 3 RGB bytes and leaves out alpha.
      row[3 * x] = source[x].r;
      row[3 * x + 1] = source[x].g;
      row[3 * x + 2] = source[x].b;
    }
    JSAMPROW rows[] = {row.data()};
    jpeg_write_scanlines(&info, rows, 1);
  }
  jpeg_finish_compress(&info);
  // The bytes are copied out before the compressor is destroyed and the buffer freed.
  std::vector<std::uint8_t> file(buffer, buffer + size);
  jpeg_destroy_compress(&info);
  std::free(buffer);
  return file;
}

std::vector<std::uint8_t> EncodePng(const Picture& picture) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(picture.width);
  image.height = static_cast<png_uint_32>(picture.height);
  image.format = PNG_FORMAT_RGBA;
  std::vector<std::uint8_t> pixels;
  pixels.reserve(picture.pixels.size() * 4);
  for (const Rgba& p : picture.pixels) pixels.insert(pixels.end(), {p.r, p.g, p.b, p.a});
  png_alloc_size_t size = 0;
  // A null buffer makes this first call only measure the file into size. The second call writes
  // it. A row stride of 0 means tightly packed rows.
  if (!png_image_write_to_memory(&image, nullptr, &size, 0, pixels.data(), 0, nullptr)) {
    throw std::runtime_error(std::string("libpng: ") + image.message);
  }
  std::vector<std::uint8_t> file(size);
  if (!png_image_write_to_memory(&image, file.data(), &size, 0, pixels.data(), 0, nullptr)) {
    throw std::runtime_error(std::string("libpng: ") + image.message);
  }
  file.resize(size);
  return file;
}

std::vector<std::uint8_t> SilentMp3(int milliseconds) {
  // 1000 ms gives 48000 samples. 48000 / 1152 is 41.67, rounded up to 42 frames, which is 4032
  // bytes. 0 ms gives no frames.
  const long samples = static_cast<long>(milliseconds) * kMp3SampleRate / 1000;
  const long frames = (samples + kMp3SamplesPerFrame - 1) / kMp3SamplesPerFrame;
  ByteWriter out;
  for (long i = 0; i < frames; ++i) {
    out.Bytes(kMp3FrameHeader);
    out.Zeros(kMp3FrameBytes - sizeof kMp3FrameHeader);
  }
  return out.Take();
}
