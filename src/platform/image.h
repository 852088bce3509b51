#pragma once
// Picture decoding for the skinned-window kit, kept free of Windows so that
// it is tested natively.
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/bytes.h"

struct DecodedImage {
  int width = 0;
  int height = 0;
  int channels = 0;                  // 4: B, G, R, A (straight alpha); 3: B, G, R
  std::vector<std::uint8_t> pixels;  // rows top to bottom, width * channels bytes each
};

// A picture more than 4096 pixels on a side, larger than any the program
// shows, is refused like a damaged one: nothing is reserved for it.

// PNG through libpng's simplified read API into 32-bit BGRA.
std::optional<DecodedImage> DecodePng(ByteView file);

// JPEG through libjpeg into 24-bit BGR.
std::optional<DecodedImage> DecodeJpeg(ByteView file);

// Either of the two, recognised by the file's signature.
std::optional<DecodedImage> DecodeImage(ByteView file);
