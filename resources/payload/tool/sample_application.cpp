/*
 * Lays out the sample installation folder that the archive is packed from. LayOutSampleApplication
 * copies the three built programs, converts and copies the text sources, writes the prize
 * database, then draws every picture and writes every sound under the application folder. The
 * pictures are drawn pixel by pixel through small geometry and colour helpers, so no input files
 * are needed. Every write goes through Write, which first creates the missing parent folders, so
 * the steps can run in any order on an empty folder.
 */
#include "sample_application.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "files.h"
#include "media.h"
#include "prize_database.h"

namespace {

namespace fs = std::filesystem;

constexpr char8_t kApplicationFolder[] = u8"anmoyu";
constexpr char8_t kPictureFolder[] = u8"img";
constexpr char8_t kButtonFolder[] = u8"button";
constexpr char8_t kPhotoFolder[] = u8"imagas";
constexpr char8_t kSoundFolder[] = u8"sound";

constexpr char8_t kApplicationName[] = u8"anmoyu.exe";
constexpr char8_t kUninstallerName[] = u8"Uninstall.exe";
constexpr char8_t kLibraryName[] = u8"QRCodeWin32.dll";
constexpr char8_t kDatabaseName[] = u8"minger.edb";
constexpr char8_t kLogoName[] = u8"logo.png";

constexpr char8_t kJpeg[] = u8".jpg";
constexpr char8_t kPng[] = u8".png";
constexpr char8_t kMp3[] = u8".mp3";

// The prize pictures, in the order of the prizes.
constexpr const char8_t* kPrizePictures[] = {
    u8"bm.jpg", u8"dazhong.jpg", u8"iphone7plus.jpg", u8"iphonepc.jpg", u8"erji.jpg", u8"tv.jpg",
};
// The button pictures are written to a "button" subfolder of the picture folder, coloured by their
// index here.
constexpr const char8_t* kButtonPictures[] = {
    u8"start.png", u8"stop.png", u8"next.png", u8"back.png", u8"list.png", u8"prize.png", u8"set.png",
};
constexpr int kBackgrounds = 30;  // 1.jpg to 30.jpg; 1.jpg lies behind the draw
constexpr char8_t kIconStem[] = u8"icon";
constexpr int kIcons = 15;
constexpr char8_t kPhotoStem[] = u8"照片";
constexpr int kPhotos = 40;

// A run of numbered sounds: files stem1.mp3 to stem<count>.mp3, each of silence lasting
// `milliseconds`.
struct SoundSeries {
  const char8_t* stem;
  int count;
  int milliseconds;
};
// Background music, rolling sounds and winning sounds.
constexpr SoundSeries kSounds[] = {{u8"背景", 8, 3000}, {u8"开始", 10, 1000}, {u8"停止", 9, 500}};

constexpr std::uint8_t kOpaque = 255;

// Builds stem + number + extension, zero-padding the number to `digits` places: Numbered(u8"icon",
// 3, 2, u8".png") gives "icon03.png", and Numbered(u8"", 7, 1, u8".jpg") gives "7.jpg". The
// formatted digits are ASCII, so each char is copied over as one char8_t.
std::u8string Numbered(std::u8string_view stem, int number, int digits, std::u8string_view extension) {
  char text[16];
  std::snprintf(text, sizeof text, "%0*d", digits, number);
  std::u8string name(stem);
  for (const char* c = text; *c; ++c) name.push_back(static_cast<char8_t>(*c));
  name.append(extension);
  return name;
}

// A colour of full saturation whose hue steps around the circle with the index.
Rgba Hue(int index, double value) {
  // 47 degrees per index spreads neighbouring indices far apart on the hue circle; h is the sector
  // 0 to 6. Index 1 gives h = 0.783, so sector 0 with x = 0.783; at value 0.35 that is r = 89, g =
  // 70, b = 0.
  const double h = std::fmod(index * 47.0, 360.0) / 60.0;
  const double x = 1 - std::fabs(std::fmod(h, 2.0) - 1);
  double r = 0, g = 0, b = 0;
  switch (static_cast<int>(h)) {
    case 0: r = 1, g = x; break;
    case 1: r = x, g = 1; break;
    case 2: g = 1, b = x; break;
    case 3: g = x, b = 1; break;
    case 4: r = x, b = 1; break;
    default: r = 1, b = x; break;
  }
  // `value` scales all three channels, so it sets brightness; channels stay within 0 to 255
  // because c and value lie in 0 to 1.
  const auto channel = [value](double c) { return static_cast<std::uint8_t>(std::lround(c * value * 255)); };
  return {channel(r), channel(g), channel(b), kOpaque};
}

Rgba Mix(Rgba a, Rgba b, double t) {
  const auto channel = [t](std::uint8_t x, std::uint8_t y) {
    // The uint8 operands are promoted to int, so y - x may be negative; t = 0 gives a, t = 1 gives
    // b.
    return static_cast<std::uint8_t>(std::lround(x + (y - x) * t));
  };
  return {channel(a.r, b.r), channel(a.g, b.g), channel(a.b, b.b), channel(a.a, b.a)};
}

bool InEllipse(int x, int y, double cx, double cy, double rx, double ry) {
  // Tests the pixel's centre (x + 0.5, y + 0.5), not its corner, against the ellipse.
  const double dx = (x + 0.5 - cx) / rx;
  const double dy = (y + 0.5 - cy) / ry;
  return dx * dx + dy * dy <= 1;
}

bool InRoundedBox(int x, int y, int left, int top, int width, int height, int radius) {
  // The point is clamped into the inner rectangle shrunk by the radius; the pixel is inside when
  // it is within the radius of that nearest inner point. std::clamp needs width and height of at
  // least 2 * radius + 1, which every caller here meets.
  const int cx = std::clamp(x, left + radius, left + width - radius - 1);
  const int cy = std::clamp(y, top + radius, top + height - radius - 1);
  const int dx = x - cx;
  const int dy = y - cy;
  return x >= left && x < left + width && y >= top && y < top + height && dx * dx + dy * dy <= radius * radius;
}

// A vertical gradient with a light glow in the middle, behind the draw.
Picture Background(int index) {
  const Rgba top = Hue(index, 0.35);
  const Rgba bottom = Hue(index + 3, 0.85);
  return Draw(320, 180, [&](int x, int y) {
    // y / 179.0 runs from 0 on the first row to 1 on the last of the 180, so the gradient reaches
    // both colours.
    const Rgba base = Mix(top, bottom, y / 179.0);
    const double dx = (x - 160) / 160.0, dy = (y - 90) / 90.0;
    // The glow is half white at the centre and fades to nothing where dx² + dy² reaches 0.5.
    return Mix(base, {255, 255, 255, kOpaque}, std::max(0.0, 0.5 - (dx * dx + dy * dy)));
  });
}

// A gift box in the prize's colour.
Picture PrizePicture(int index) {
  const Rgba paper = Hue(index, 0.9);
  const Rgba ribbon = {250, 220, 80, kOpaque};
  return Draw(160, 120, [&](int x, int y) -> Rgba {
    // The box is 80 by 70 at (40, 30); everything around it is an off-white backdrop.
    if (!InRoundedBox(x, y, 40, 30, 80, 70, 6)) return {245, 245, 240, kOpaque};
    // A ribbon cross 11 pixels wide through the box's centre (80, 55).
    if (std::abs(x - 80) < 6 || std::abs(y - 55) < 6) return ribbon;
    return paper;
  });
}

// Head and shoulders before a coloured wall.
Picture Photo(int index) {
  const Rgba wall = Mix(Hue(index, 1.0), {255, 255, 255, kOpaque}, 0.6);
  const Rgba skin = {236, 200, 170, kOpaque};
  const Rgba clothes = Hue(index + 5, 0.4);
  return Draw(90, 120, [&](int x, int y) {
    if (InEllipse(x, y, 45, 46, 19, 23)) return skin;
    // The shoulders' ellipse is centred below the picture's bottom edge, so only its upper part
    // shows.
    if (InEllipse(x, y, 45, 122, 42, 44)) return clothes;
    return wall;
  });
}

Picture Logo() {
  return Draw(160, 48, [](int x, int y) -> Rgba {
    if (InEllipse(x, y, 24, 24, 14, 14)) return {255, 214, 64, kOpaque};
    // The rounded plate is slightly translucent (alpha 230) and its cut corners are fully
    // transparent.
    if (InRoundedBox(x, y, 0, 0, 160, 48, 12)) return {200, 30, 40, 230};
    return {0, 0, 0, 0};
  });
}

Picture Icon(int index) {
  const Rgba colour = Hue(index, 0.9);
  return Draw(32, 32, [&](int x, int y) -> Rgba {
    return InEllipse(x, y, 16, 16, 15, 15) ? colour : Rgba{0, 0, 0, 0};
  });
}

Picture Button(int index) {
  const Rgba colour = Hue(index * 2, 0.8);
  return Draw(96, 32, [&](int x, int y) -> Rgba {
    // The top half is lightened by mixing in 30% white.
    return InRoundedBox(x, y, 0, 0, 96, 32, 8) ? Mix(colour, {255, 255, 255, kOpaque}, y < 16 ? 0.3 : 0.0)
                                              : Rgba{0, 0, 0, 0};
  });
}

void Write(const fs::path& path, const std::vector<std::uint8_t>& data) {
  fs::create_directories(path.parent_path());
  WriteFile(path, data);
}

void CopyPrograms(const fs::path& folder, const SamplePrograms& programs) {
  // fs::copy_file does not create folders, so the application folder must exist before the
  // library's second copy goes into it; overwrite_existing lets the layout be run again over an
  // earlier one.
  fs::create_directories(folder / kApplicationFolder);
  fs::copy_file(programs.application, folder / kApplicationName, fs::copy_options::overwrite_existing);
  fs::copy_file(programs.uninstaller, folder / kUninstallerName, fs::copy_options::overwrite_existing);
  fs::copy_file(programs.library, folder / kLibraryName, fs::copy_options::overwrite_existing);
  // The application keeps a second copy of the library in its own folder.
  fs::copy_file(programs.library, folder / kApplicationFolder / kLibraryName, fs::copy_options::overwrite_existing);
}

// Settings and data files are kept here as UTF-8 with LF; the application
// reads them as code page 936 with CR LF.
std::vector<std::uint8_t> ShippedText(const std::vector<std::uint8_t>& source) {
  // Every CR is dropped and a CR is put before each LF, so both LF and CR LF sources come out as
  // CR LF; a last line without an LF stays without one.
  std::string lines;
  for (std::uint8_t byte : source) {
    if (byte == '\r') continue;
    if (byte == '\n') lines.push_back('\r');
    lines.push_back(static_cast<char>(byte));
  }
  const std::string gbk = Utf8ToGbk(lines);
  return {gbk.begin(), gbk.end()};
}

void CopyTexts(const fs::path& textSources, const fs::path& folder) {
  for (const fs::directory_entry& item : fs::recursive_directory_iterator(textSources)) {
    if (!item.is_regular_file()) continue;
    // Each file keeps its path relative to `textSources`, folders included.
    Write(folder / fs::relative(item.path(), textSources), ShippedText(ReadFile(item.path())));
  }
}

void DrawPictures(const fs::path& folder) {
  const fs::path pictures = folder / kApplicationFolder / kPictureFolder;
  // Backgrounds are numbered without padding ("1.jpg" to "30.jpg"); icons and photos are padded to
  // two digits.
  for (int i = 1; i <= kBackgrounds; ++i) Write(pictures / Numbered(u8"", i, 1, kJpeg), EncodeJpeg(Background(i)));
  for (std::size_t i = 0; i < std::size(kPrizePictures); ++i) {
    Write(pictures / kPrizePictures[i], EncodeJpeg(PrizePicture(static_cast<int>(i))));
  }
  Write(pictures / kLogoName, EncodePng(Logo()));
  for (int i = 1; i <= kIcons; ++i) Write(pictures / Numbered(kIconStem, i, 2, kPng), EncodePng(Icon(i)));
  for (std::size_t i = 0; i < std::size(kButtonPictures); ++i) {
    Write(pictures / kButtonFolder / kButtonPictures[i], EncodePng(Button(static_cast<int>(i))));
  }
  const fs::path photos = folder / kApplicationFolder / kPhotoFolder;
  for (int i = 1; i <= kPhotos; ++i) Write(photos / Numbered(kPhotoStem, i, 2, kJpeg), EncodeJpeg(Photo(i)));
}

void RecordSounds(const fs::path& folder) {
  const fs::path sounds = folder / kApplicationFolder / kSoundFolder;
  for (const SoundSeries& series : kSounds) {
    for (int i = 1; i <= series.count; ++i) {
      Write(sounds / Numbered(series.stem, i, 1, kMp3), SilentMp3(series.milliseconds));
    }
  }
}

}  // namespace

// The programs are copied first, and that step creates the application folder.
void LayOutSampleApplication(const fs::path& textSources, const fs::path& folder, const SamplePrograms& programs) {
  CopyPrograms(folder, programs);
  CopyTexts(textSources, folder);
  Write(folder / kApplicationFolder / kDatabaseName, PrizeDatabase());
  DrawPictures(folder);
  RecordSounds(folder);
}
