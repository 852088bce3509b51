// Pictures ready for drawing, their resampling, and the kit's font.
#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/embedded.h"
#include "platform/win/kit_internal.h"

DECLARE_EMBEDDED(art_panel)
DECLARE_EMBEDDED(art_progress_fill)

namespace kit {
namespace {

constexpr char kFontName[] = "宋体";
constexpr int kFontHeight = -12;  // negative: the character height in pixels, not the cell height

constexpr int kBytesPerPixel = 4;

std::uint8_t Premultiply(std::uint8_t channel, std::uint8_t alpha) {
  return static_cast<std::uint8_t>((channel * alpha + 127) / 255);
}

// Weights in fixed point: a target pixel's weights add up to exactly
// kWeightOne, so a flat area keeps its colour.
constexpr int kWeightBits = 14;
constexpr std::uint32_t kWeightOne = 1u << kWeightBits;
// A row resampled across keeps this many fraction bits of each channel for
// the way down: 8 + 14 + 14 bits would not fit a 32-bit sum.
constexpr int kBetweenBits = 6;
constexpr int kFinalShift = kWeightBits + kBetweenBits;

// The source pixels that make up each target pixel along one axis: the
// taps of target pixel i are first[i] .. first[i + 1] - 1 of index/weight.
struct Taps {
  std::vector<std::size_t> first;
  std::vector<int> index;
  std::vector<std::uint32_t> weight;
};

// For each of `target` pixels, the pixels of the source range
// [offset, offset + length) that make it up.
Taps TapsFor(int offset, int length, int target) {
  Taps taps;
  taps.first.reserve(static_cast<std::size_t>(target) + 1);
  const double scale = static_cast<double>(length) / target;
  std::vector<double> shares;
  for (int i = 0; i < target; ++i) {
    taps.first.push_back(taps.index.size());
    shares.clear();
    if (scale >= 1.0) {
      // Shrinking: each target pixel averages the source area it covers.
      const double from = i * scale;
      const double to = from + scale;
      for (int j = static_cast<int>(from); j < length && j < to; ++j) {
        const double overlap = std::min(to, j + 1.0) - std::max(from, static_cast<double>(j));
        if (overlap <= 0) continue;
        taps.index.push_back(offset + j);
        shares.push_back(overlap / scale);
      }
    } else {
      // Growing: a linear blend of the two nearest source pixels.
      const double centre = (i + 0.5) * scale - 0.5;
      const int left = static_cast<int>(std::floor(centre));
      const double fraction = centre - left;
      taps.index.push_back(offset + std::clamp(left, 0, length - 1));
      taps.index.push_back(offset + std::clamp(left + 1, 0, length - 1));
      shares.push_back(1.0 - fraction);
      shares.push_back(fraction);
    }
    // Rounded, with whatever rounding left over given to the last tap.
    std::uint32_t given = 0;
    for (std::size_t k = 0; k + 1 < shares.size(); ++k) {
      const auto weight = static_cast<std::uint32_t>(std::lround(shares[k] * kWeightOne));
      taps.weight.push_back(weight);
      given += weight;
    }
    taps.weight.push_back(kWeightOne - std::min(given, kWeightOne));
  }
  taps.first.push_back(taps.index.size());
  return taps;
}

// Resamples the part `source` of `surface` into the rectangle `place` of
// `target`, replacing what was there. Integer arithmetic only, and only as
// many resampled source rows kept as one target row needs: this runs for
// every background and skin that a window shows, and fresh memory is slow
// to touch under Wine.
void ResampleInto(const Surface& surface, const RECT& source, const Surface& target, const RECT& place) {
  const int sourceWidth = source.right - source.left;
  const int sourceHeight = source.bottom - source.top;
  const int width = place.right - place.left;
  const int height = place.bottom - place.top;
  if (!surface.pixels() || sourceWidth <= 0 || sourceHeight <= 0 || width <= 0 || height <= 0) return;

  const Taps columns = TapsFor(source.left, sourceWidth, width);
  const Taps rows = TapsFor(source.top, sourceHeight, height);
  const std::size_t sourceStride = static_cast<std::size_t>(surface.width()) * kBytesPerPixel;
  const std::size_t targetStride = static_cast<std::size_t>(target.width()) * kBytesPerPixel;
  const std::size_t rowSize = static_cast<std::size_t>(width) * kBytesPerPixel;

  // A target row's taps are consecutive source rows, and the rows of later
  // target rows never lie above them: a ring of as many rows as the most
  // taps of any target row holds every row still needed.
  std::size_t ringRows = 1;
  for (int y = 0; y < height; ++y) ringRows = std::max(ringRows, rows.first[y + 1] - rows.first[y]);
  std::vector<std::uint32_t> ring(ringRows * rowSize);
  std::vector<int> ringHolds(ringRows, -1);

  // Source row `index`, resampled across.
  const auto across = [&](int index) -> const std::uint32_t* {
    const std::size_t slot = static_cast<std::size_t>(index - source.top) % ringRows;
    std::uint32_t* out = ring.data() + slot * rowSize;
    if (ringHolds[slot] == index) return out;
    ringHolds[slot] = index;
    const std::uint8_t* line = surface.pixels() + index * sourceStride;
    for (int x = 0; x < width; ++x) {
      std::uint32_t sum[kBytesPerPixel] = {};
      for (std::size_t k = columns.first[x]; k < columns.first[x + 1]; ++k) {
        const std::uint8_t* pixel = line + static_cast<std::size_t>(columns.index[k]) * kBytesPerPixel;
        for (int c = 0; c < kBytesPerPixel; ++c) sum[c] += pixel[c] * columns.weight[k];
      }
      for (int c = 0; c < kBytesPerPixel; ++c) out[x * kBytesPerPixel + c] = sum[c] >> (kWeightBits - kBetweenBits);
    }
    return out;
  };

  // Down the rows into the target, rounded to the nearest.
  constexpr std::uint32_t kHalf = 1u << (kFinalShift - 1);
  std::vector<std::uint32_t> sums(rowSize);
  for (int y = 0; y < height; ++y) {
    std::fill(sums.begin(), sums.end(), 0);
    for (std::size_t k = rows.first[y]; k < rows.first[y + 1]; ++k) {
      const std::uint32_t* line = across(rows.index[k]);
      const std::uint32_t weight = rows.weight[k];
      for (std::size_t i = 0; i < rowSize; ++i) sums[i] += line[i] * weight;
    }
    std::uint8_t* out = target.pixels() + (place.top + y) * targetStride + place.left * kBytesPerPixel;
    for (std::size_t i = 0; i < rowSize; i += kBytesPerPixel) {
      for (int c = 0; c < kBytesPerPixel; ++c) {
        out[i + c] = static_cast<std::uint8_t>(std::min<std::uint32_t>((sums[i + c] + kHalf) >> kFinalShift, 255));
      }
      // Premultiplied colour never exceeds its alpha; rounding must not make it.
      for (int c = 0; c < 3; ++c) out[i + c] = std::min(out[i + c], out[i + 3]);
    }
  }
}

// The DC that the kit draws pictures from, made once: a picture is selected
// into it for each blend or copy.
HDC SourceDc() {
  static const MemoryDc dc(CreateCompatibleDC(nullptr));
  return dc.get();
}

}  // namespace

Surface Surface::Blank(int width, int height) {
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(info.bmiHeader);
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = -height;  // top-down rows
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  Surface surface;
  surface.bitmap_.reset(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
  if (!surface.bitmap_) return surface;
  surface.pixels_ = static_cast<std::uint8_t*>(bits);
  surface.width_ = width;
  surface.height_ = height;
  std::fill_n(surface.pixels_, static_cast<std::size_t>(width) * height * kBytesPerPixel, std::uint8_t{0});
  return surface;
}

Surface Surface::FromImage(const DecodedImage& image) {
  Surface surface = Blank(image.width, image.height);
  if (!surface.pixels_) return surface;
  const std::size_t count = static_cast<std::size_t>(image.width) * image.height;
  const std::uint8_t* from = image.pixels.data();
  std::uint8_t* to = surface.pixels_;
  for (std::size_t i = 0; i < count; ++i, from += image.channels, to += kBytesPerPixel) {
    const std::uint8_t alpha = image.channels == 4 ? from[3] : 255;
    for (int c = 0; c < 3; ++c) to[c] = Premultiply(from[c], alpha);
    to[3] = alpha;
  }
  return surface;
}

std::optional<Surface> Surface::FromFile(ByteView file) {
  std::optional<DecodedImage> image = DecodeImage(file);
  if (!image) return std::nullopt;
  return FromImage(*image);
}

void Surface::DrawStretched(HDC dc, const RECT& target) const {
  const int width = target.right - target.left;
  const int height = target.bottom - target.top;
  if (width <= 0 || height <= 0 || !pixels_) return;
  const POINT at{target.left, target.top};
  if (width == width_ && height == height_) {
    BlendAt(*this, dc, at);
  } else {
    BlendAt(Stretch(*this, width, height), dc, at);
  }
}

Surface Resample(const Surface& surface, const RECT& source, int width, int height) {
  Surface result = Surface::Blank(width, height);
  if (result.pixels()) ResampleInto(surface, source, result, RECT{0, 0, width, height});
  return result;
}

Surface Stretch(const Surface& surface, int width, int height) {
  return Resample(surface, RECT{0, 0, surface.width(), surface.height()}, width, height);
}

Surface NineSlice(const Surface& surface, int width, int height, int margin) {
  Surface result = Surface::Blank(width, height);
  if (!result.pixels() || !surface.pixels()) return result;
  margin = std::min({margin, surface.width() / 2, surface.height() / 2, width / 2, height / 2});
  // Column and row edges: outer margin, stretched middle, outer margin.
  const int sourceX[] = {0, margin, surface.width() - margin, surface.width()};
  const int sourceY[] = {0, margin, surface.height() - margin, surface.height()};
  const int targetX[] = {0, margin, width - margin, width};
  const int targetY[] = {0, margin, height - margin, height};
  for (int row = 0; row < 3; ++row) {
    for (int column = 0; column < 3; ++column) {
      const RECT part{sourceX[column], sourceY[row], sourceX[column + 1], sourceY[row + 1]};
      const RECT place{targetX[column], targetY[row], targetX[column + 1], targetY[row + 1]};
      if (part.right <= part.left || part.bottom <= part.top || IsRectEmpty(&place)) continue;
      ResampleInto(surface, part, result, place);
    }
  }
  return result;
}

void BlendAt(const Surface& surface, HDC dc, POINT at) {
  BlendPart(surface, RECT{0, 0, surface.width(), surface.height()}, dc, at);
}

void BlendPart(const Surface& surface, const RECT& part, HDC dc, POINT at) {
  const int width = part.right - part.left;
  const int height = part.bottom - part.top;
  if (!surface.pixels() || width <= 0 || height <= 0) return;
  const SelectedObject picture(SourceDc(), surface.bitmap());
  BLENDFUNCTION blend{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
  GdiAlphaBlend(dc, at.x, at.y, width, height, SourceDc(), part.left, part.top, width, height, blend);
}

void BlendFitted(const Surface& image, SizedSurface& fitted, HDC dc, const RECT& client) {
  const Surface& stretched =
      fitted.At(client.right, client.bottom, [&image](int width, int height) { return Stretch(image, width, height); });
  BlendAt(stretched, dc, POINT{0, 0});
}

void CopyAt(const Surface& surface, HDC dc, POINT at) {
  if (!surface.pixels()) return;
  const SelectedObject picture(SourceDc(), surface.bitmap());
  BitBlt(dc, at.x, at.y, surface.width(), surface.height(), SourceDc(), 0, 0, SRCCOPY);
}

HFONT DefaultFont() {
  static const GdiObject font(CreateFontA(kFontHeight, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, GB2312_CHARSET,
                                          OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                                          DEFAULT_PITCH | FF_DONTCARE, kFontName));
  return static_cast<HFONT>(font.get());
}

const Surface& PanelSkin() {
  static const Surface panel = *Surface::FromFile(art_panel());
  return panel;
}

const Surface& ProgressFillSkin() {
  static const Surface fill = *Surface::FromFile(art_progress_fill());
  return fill;
}

KitFont::KitFont(HDC dc) : dc_(dc) {
  if (GetCurrentObject(dc, OBJ_FONT) != DefaultFont()) previous_ = SelectObject(dc, DefaultFont());
}

KitFont::~KitFont() {
  if (previous_ != nullptr) SelectObject(dc_, previous_);
}

void DrawKitText(HDC dc, const std::string& text, RECT area, UINT format, COLORREF colour) {
  const KitFont font(dc);
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, colour);
  DrawTextA(dc, text.data(), static_cast<int>(text.size()), &area, format | DT_NOPREFIX);
}

}  // namespace kit
