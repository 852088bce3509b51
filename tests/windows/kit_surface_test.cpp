// Pictures ready for drawing: premultiplied pixels, stretching, blending,
// and the kit's font.
#include "kit_test_support.h"

namespace kit_test {
namespace {

// A memory DC over a 32-bit picture filled with one colour.
class Canvas {
 public:
  // The bitmap comes from a blank kit Surface and is selected into a memory DC, which is then
  // filled with the colour.
  Canvas(int width, int height, COLORREF colour)
      : surface_(kit::Surface::Blank(width, height)), dc_(CreateCompatibleDC(nullptr)) {
    // The previous object is kept so the destructor can restore it. The bitmap belongs to
    // surface_, so Canvas never deletes it.
    previous_ = SelectObject(dc_, surface_.bitmap());
    const RECT all{0, 0, width, height};
    HBRUSH brush = CreateSolidBrush(colour);
    FillRect(dc_, &all, brush);
    DeleteObject(brush);
  }
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;
  // The destructor body runs before the members are destroyed, so the bitmap is deselected and the
  // DC deleted before surface_ goes.
  ~Canvas() {
    SelectObject(dc_, previous_);
    DeleteDC(dc_);
  }
  HDC dc() const { return dc_; }
  COLORREF at(int x, int y) const { return GetPixel(dc_, x, y); }

 private:
  kit::Surface surface_;
  HDC dc_;
  HGDIOBJ previous_;
};

TEST(KitSurface, PremultipliesStraightAlpha) {
  // A 2-by-1 image with 4 bytes per pixel. The first pixel's alpha of 128 scales 200, 100 and 50
  // to about 100, 50 and 25, and the second pixel's alpha of 0 zeroes every byte.
  DecodedImage image{2, 1, 4, {200, 100, 50, 128, 10, 20, 30, 0}};
  const kit::Surface surface = kit::Surface::FromImage(image);
  const std::uint8_t expected[] = {100, 50, 25, 128, 0, 0, 0, 0};
  for (int i = 0; i < 8; ++i) EXPECT_NEAR(surface.pixels()[i], expected[i], 1) << "byte " << i;
}

TEST(KitSurface, ThreeChannelImagesAreOpaque) {
  // Three channels gain an alpha of 255, and the colour bytes stay unchanged.
  DecodedImage image{1, 1, 3, {1, 2, 3}};
  const kit::Surface surface = kit::Surface::FromImage(image);
  const std::uint8_t expected[] = {1, 2, 3, 255};
  for (int i = 0; i < 4; ++i) EXPECT_EQ(surface.pixels()[i], expected[i]);
}

TEST(KitSurface, FromFileTakesPngAndRejectsOtherBytes) {
  const auto png = SolidPng(7, 5, RGB(1, 2, 3));
  const auto surface = kit::Surface::FromFile(png);
  ASSERT_TRUE(surface);
  EXPECT_EQ(surface->width(), 7);
  EXPECT_EQ(surface->height(), 5);
  // Bytes that begin with the PNG signature but stop short must still be rejected.
  const std::uint8_t garbage[] = {0x89, 'P', 'N', 'G', 0, 0};
  EXPECT_FALSE(kit::Surface::FromFile(garbage));
}

TEST(KitSurface, StretchedPictureFillsExactlyItsTarget) {
  constexpr COLORREF kPicture = RGB(10, 200, 90);
  constexpr COLORREF kGround = RGB(255, 255, 255);
  const auto picture = *kit::Surface::FromFile(SolidPng(107, 40, kPicture));
  // Sizes of 88 by 32, 298 by 117 and 107 by 40 against the 107-by-40 picture.
  const RECT targets[] = {{5, 6, 93, 38}, {2, 3, 300, 120}, {10, 10, 117, 50}};  // shrunk, grown, as is
  for (const RECT& target : targets) {
    Canvas canvas(320, 140, kGround);
    picture.DrawStretched(canvas.dc(), target);
    // The picture fills the inner corners, while the pixels just left of it, right of it and below
    // it keep the ground colour.
    EXPECT_TRUE(SameColour(canvas.at(target.left, target.top), kPicture));
    EXPECT_TRUE(SameColour(canvas.at(target.right - 1, target.bottom - 1), kPicture));
    EXPECT_TRUE(SameColour(canvas.at(target.left - 1, target.top), kGround));
    EXPECT_TRUE(SameColour(canvas.at(target.right, target.bottom - 1), kGround));
    EXPECT_TRUE(SameColour(canvas.at(target.left, target.bottom), kGround));
  }
}

TEST(KitSurface, StretchingKeepsThePictureTheRightWayRound) {
  // Red at the top left, blue at the top right, green along the bottom.
  const auto picture = *kit::Surface::FromFile(MakePng(20, 10, [](int x, int y) {
    if (y >= 5) return Bgra(RGB(0, 255, 0));
    return Bgra(x < 10 ? RGB(255, 0, 0) : RGB(0, 0, 255));
  }));
  Canvas canvas(80, 40, RGB(0, 0, 0));
  picture.DrawStretched(canvas.dc(), RECT{0, 0, 80, 40});
  // At a scale of 4, (5, 5) maps to source (1, 1), which is red, (75, 5) to (18, 1), which is
  // blue, and (40, 35) to (10, 8), which is green.
  EXPECT_TRUE(SameColour(canvas.at(5, 5), RGB(255, 0, 0)));
  EXPECT_TRUE(SameColour(canvas.at(75, 5), RGB(0, 0, 255)));
  EXPECT_TRUE(SameColour(canvas.at(40, 35), RGB(0, 255, 0)));
}

TEST(KitSurface, TransparencyBlendsWithWhatIsBeneath) {
  // The left half is fully transparent, and the right half is black at alpha 128.
  const auto picture = *kit::Surface::FromFile(MakePng(4, 4, [](int x, int) {
    return x < 2 ? Bgra(RGB(0, 0, 0), 0) : Bgra(RGB(0, 0, 0), 128);
  }));
  Canvas canvas(8, 8, RGB(200, 200, 200));
  picture.DrawStretched(canvas.dc(), RECT{0, 0, 8, 8});
  EXPECT_TRUE(SameColour(canvas.at(0, 4), RGB(200, 200, 200)));
  // Black at alpha 128 over 200 leaves 200 * 127 / 255, about 100, while the transparent side
  // keeps 200.
  EXPECT_TRUE(SameColour(canvas.at(7, 4), RGB(100, 100, 100)));
}

TEST(KitSurface, DefaultFontIsSongTwelvePixels) {
  LOGFONTA font{};
  ASSERT_EQ(GetObjectA(kit::DefaultFont(), sizeof(font), &font), static_cast<int>(sizeof(font)));
  // A negative height sets the character height, without internal leading, to 12 pixels.
  EXPECT_EQ(font.lfHeight, -12);
  EXPECT_EQ(font.lfWeight, FW_NORMAL);
  EXPECT_EQ(font.lfCharSet, GB2312_CHARSET);
  EXPECT_STREQ(font.lfFaceName, "宋体");
  // Every call returns the same shared handle.
  EXPECT_EQ(kit::DefaultFont(), kit::DefaultFont());
}

}  // namespace
}  // namespace kit_test
