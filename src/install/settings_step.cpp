#include "install/settings_step.h"

#include "install/steps.h"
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

constexpr char kDrawBackgroundSuffix[] = "\\anmoyu\\img\\1.jpg";
constexpr char kDrawMusicSuffix[] = "\\anmoyu\\sound\\背景5.mp3";
constexpr char kRollingMusicSuffix[] = "\\anmoyu\\sound\\开始9.mp3";
constexpr char kWinningMusicSuffix[] = "\\anmoyu\\sound\\停止4.mp3";
constexpr char kShowingMusicSuffix[] = "\\anmoyu\\sound\\背景6.mp3";
// A folder: no backslash at the end.
constexpr char kPhotoFolderSuffix[] = "\\anmoyu\\imagas";
constexpr char kLogoSuffix[] = "\\anmoyu\\img\\logo.png";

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

constexpr char kFirstPrizePictureSuffix[] = "\\anmoyu\\img\\bm.jpg";
constexpr char kSecondPrizePictureSuffix[] = "\\anmoyu\\img\\dazhong.jpg";
constexpr char kThirdPrizePictureSuffix[] = "\\anmoyu\\img\\iphone7plus.jpg";
constexpr char kFourthPrizePictureSuffix[] = "\\anmoyu\\img\\iphonepc.jpg";
constexpr char kFifthPrizePictureSuffix[] = "\\anmoyu\\img\\erji.jpg";
constexpr char kSixthPrizePictureSuffix[] = "\\anmoyu\\img\\tv.jpg";

// Between a prize's text and its picture's path.
constexpr char kPrizeSeparator[] = "|";

// An entry whose value is the installation directory and a suffix.
struct PathEntry {
  const char* section;
  const char* key;
  const char* suffix;
};
constexpr PathEntry kPathEntries[] = {
    {kBackgroundSection, kDrawBackgroundKey, kDrawBackgroundSuffix},
    {kSoundSection, kDrawMusicKey, kDrawMusicSuffix},
    {kSoundSection, kRollingMusicKey, kRollingMusicSuffix},
    {kSoundSection, kWinningMusicKey, kWinningMusicSuffix},
    {kSoundSection, kShowingMusicKey, kShowingMusicSuffix},
    {kDrawListSection, kPhotoFolderKey, kPhotoFolderSuffix},
    {kLogoSection, kLogoKey, kLogoSuffix},
};

// A prize: its text, then the path of its picture.
struct PrizeEntry {
  const char* key;
  const char* prize;
  const char* pictureSuffix;
};
constexpr PrizeEntry kPrizeEntries[] = {
    {kFirstPrizeKey, kFirstPrizeText, kFirstPrizePictureSuffix},
    {kSecondPrizeKey, kSecondPrizeText, kSecondPrizePictureSuffix},
    {kThirdPrizeKey, kThirdPrizeText, kThirdPrizePictureSuffix},
    {kFourthPrizeKey, kFourthPrizeText, kFourthPrizePictureSuffix},
    {kFifthPrizeKey, kFifthPrizeText, kFifthPrizePictureSuffix},
    {kSixthPrizeKey, kSixthPrizeText, kSixthPrizePictureSuffix},
};

}  // namespace

// The results are not looked at: the installation goes on whatever a
// settings write gives.
void WriteSettingsEntries(const std::string& file, const std::string& installDirectory) {
  for (const PathEntry& entry : kPathEntries) {
    WriteIniValue(file, entry.section, entry.key, ConcatTexts({installDirectory, entry.suffix}));
  }
  for (const PrizeEntry& entry : kPrizeEntries) {
    WriteIniValue(file, kPrizeSection, entry.key,
                  ConcatTexts({entry.prize, kPrizeSeparator, installDirectory, entry.pictureSuffix}));
  }
}

void WriteSettingsFiles(const std::string& installDirectory, const std::string& configFile,
                        const std::string& restoreFile) {
  WriteSettingsEntries(configFile, installDirectory);
  WriteSettingsEntries(restoreFile, installDirectory);
}
