#pragma once
// The five wizard windows, and the names of the controls that the handlers
// address.
#include "platform/design.h"

extern const WindowDesign WelcomeWindow;
extern const WindowDesign LicenseWindow;
extern const WindowDesign DirectoryWindow;
extern const WindowDesign InstallWindow;
extern const WindowDesign FinishWindow;

// Every window, in the order of the wizard.
extern const WindowDesign* const kWizardWindows[5];

// Control names, shared by the windows that have the same control.
inline constexpr char kNextButton[] = "按钮EX1";     // start, Next, Install, Finish
inline constexpr char kBackButton[] = "按钮EX2";
inline constexpr char kExitButton[] = "按钮EX3";
inline constexpr char kBrowseButton[] = "按钮EX4";
inline constexpr char kLongTextBox[] = "编辑框EX1";  // license, read-me
inline constexpr char kDirectoryField[] = "编辑框EX2";
inline constexpr char kTickBox[] = "选择框EX1";      // agreement, run box
inline constexpr char kHeadingLabel[] = "标签EX1";   // 安装目录 on DirectoryWindow
inline constexpr char kStatusLabel[] = "标签EX2";
inline constexpr char kContactLabel[] = "标签EX3";
inline constexpr char kContactPicture[] = "图片框EX2";
inline constexpr char kProgressBar[] = "进度条EX1";
inline constexpr char kZipComponent[] = "ZIP压缩1";

// The directory field's design text.
inline constexpr char kDefaultDirectory[] = "D:\\Program Files\\draw";
