/*
 * Builds thirteen settings values from the installation directory and writes them through
 * WriteIniValue, first into the config file and then, with the same values, into the restore file.
 * Seven entries hold only a path: the directory followed by a layout suffix. Six hold a prize
 * line: the prize text, a separator, then the picture's path. Each write's result is noted in one
 * FailedWrites under its file and key, so the caller learns which of the 26 entries were not made.
 * A failed write never stops the ones after it.
 */
#include "install/settings_step.h"

#include <string_view>

#include "install/product_layout.h"
#include "platform/settings_file.h"
#include "platform/text.h"

namespace {

constexpr char kBackgroundSection[] = "背景图";
constexpr char kSoundSection[] = "音效设置";
constexpr char kDrawListSection[] = "抽奖名单";
constexpr char kLogoSection[] = "LOGO";
constexpr char kPrizeSection[] = "奖品";

constexpr char kDrawBackgroundKey[] = "抽奖背景";
constexpr char kDrawMusicKey[] = "抽奖音乐";
constexpr char kRollingMusicKey[] = "滚动音乐";
constexpr char kWinningMusicKey[] = "中奖音乐";
constexpr char kShowingMusicKey[] = "展示音乐";
constexpr char kPhotoFolderKey[] = "照片目录";
constexpr char kLogoKey[] = "LOGO位置";

constexpr char kFirstPrizeKey[] = "一等奖";
constexpr char kSecondPrizeKey[] = "二等奖";
constexpr char kThirdPrizeKey[] = "三等奖";
constexpr char kFourthPrizeKey[] = "四等奖";
constexpr char kFifthPrizeKey[] = "五等奖";
constexpr char kSixthPrizeKey[] = "六等奖";

constexpr char kFirstPrizeText[] = "宝马汽车一台";
constexpr char kSecondPrizeText[] = "大众SUV一台";
constexpr char kThirdPrizeText[] = "iphone7 plus一台";
constexpr char kFourthPrizeText[] = "苹果笔记本一台";
constexpr char kFifthPrizeText[] = "魔音耳机一个";
constexpr char kSixthPrizeText[] = "50寸液晶电视一台";

// Between a prize's text and its picture's path.
constexpr char kPrizeSeparator[] = "|";

// An entry whose value is the installation directory and a suffix.
struct PathEntry {
  // The key is also the identity of its write in FailedWrites, so two entries sharing a key could
  // not be told apart there.
  const char* section;
  const char* key;
  std::string_view suffix;
};
// No separator is added between directory and suffix: directory "D:\App\" and suffix "a.jpg" give
// "D:\App\a.jpg", so any separator must already be in one of the two.
constexpr PathEntry kPathEntries[] = {
    {kBackgroundSection, kDrawBackgroundKey, kDrawBackground},
    {kSoundSection, kDrawMusicKey, kDrawMusic},
    {kSoundSection, kRollingMusicKey, kRollingMusic},
    {kSoundSection, kWinningMusicKey, kWinningMusic},
    {kSoundSection, kShowingMusicKey, kShowingMusic},
    {kDrawListSection, kPhotoFolderKey, kPhotoFolder},
    {kLogoSection, kLogoKey, kLogo},
};

// A prize: its text, then the path of its picture.
struct PrizeEntry {
  const char* key;
  const char* prize;
  std::string_view pictureSuffix;
};
constexpr PrizeEntry kPrizeEntries[] = {
    {kFirstPrizeKey, kFirstPrizeText, kFirstPrizePicture},
    {kSecondPrizeKey, kSecondPrizeText, kSecondPrizePicture},
    {kThirdPrizeKey, kThirdPrizeText, kThirdPrizePicture},
    {kFourthPrizeKey, kFourthPrizeText, kFourthPrizePicture},
    {kFifthPrizeKey, kFifthPrizeText, kFifthPrizePicture},
    {kSixthPrizeKey, kSixthPrizeText, kSixthPrizePicture},
};

// Every entry is written whatever the one before it gave.
void WriteSettingsEntries(SettingsFile role, const std::string& file, const std::string& installDirectory,
                          FailedWrites<SettingsWrite>& failed) {
  for (const PathEntry& entry : kPathEntries) {
    // The key pointer becomes the string_view of SettingsWrite and points into static text, so the
    // noted write stays valid after this call returns.
    failed.Note({role, entry.key},
                WriteIniValue(file, entry.section, entry.key, ConcatTexts({installDirectory, entry.suffix})));
  }
  for (const PrizeEntry& entry : kPrizeEntries) {
    // The prize text T, directory D and suffix S give "T|DS", which is the text and then the full
    // picture path.
    failed.Note({role, entry.key},
                WriteIniValue(file, kPrizeSection, entry.key,
                              ConcatTexts({entry.prize, kPrizeSeparator, installDirectory, entry.pictureSuffix})));
  }
}

}  // namespace

FailedWrites<SettingsWrite> WriteSettingsFiles(const std::string& installDirectory, const std::string& configFile,
                                               const std::string& restoreFile) {
  FailedWrites<SettingsWrite> failed;
  // Both calls use the same directory and so write the same values; the noted failures of the two
  // files differ only in their SettingsFile tag.
  WriteSettingsEntries(SettingsFile::Config, configFile, installDirectory, failed);
  WriteSettingsEntries(SettingsFile::Restore, restoreFile, installDirectory, failed);
  return failed;
}
