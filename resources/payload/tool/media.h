#pragma once
// Small but valid pictures and sounds for the sample application, drawn by
// code so that nothing in the archive comes from elsewhere.
#include <cstdint>
#include <functional>
#include <vector>

struct Rgba {
  std::uint8_t r, g, b, a;
};

struct Picture {
  int width;
  int height;
  std::vector<Rgba> pixels;  // rows top to bottom
};

// A picture whose every pixel is shade(x, y).
Picture Draw(int width, int height, const std::function<Rgba(int x, int y)>& shade);

// Baseline JPEG through libjpeg (alpha is dropped).
std::vector<std::uint8_t> EncodeJpeg(const Picture& picture);
// 8-bit RGBA PNG through libpng.
std::vector<std::uint8_t> EncodePng(const Picture& picture);

// MPEG-1 Layer III, mono, 48 kHz, 32 kbit/s: whole frames without audio
// data, which every decoder plays as silence.
std::vector<std::uint8_t> SilentMp3(int milliseconds);
