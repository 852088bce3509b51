#pragma once
// What the installation puts on the machine, each name written once: the
// files and folders below the installation directory, the application's
// process, the shortcuts and the uninstall entry. Every path of the
// installation is composed from these.
#include "install/product_texts.h"
#include "platform/joined_literal.h"

// Names inside the installation directory.
inline constexpr char kApplicationFileName[] = "anmoyu.exe";  // also the name of its running process
inline constexpr char kUninstallerFileName[] = "Uninstall.exe";
inline constexpr char kQrCodeLibraryFileName[] = "QRCodeWin32.dll";
inline constexpr char kArchiveFileName[] = "anmoyu.zip";
inline constexpr char kApplicationFolderName[] = "anmoyu";

// Suffixes to the installation directory. Each begins with a backslash and is
// joined to the directory exactly as it was typed, so a directory that ends
// with a backslash gives two in a row.
inline constexpr char kDirectoryItself[] = "\\";  // where the archive is extracted to
inline constexpr auto kApplicationProgram = JoinLiterals("\\", kApplicationFileName);
inline constexpr auto kUninstallProgram = JoinLiterals("\\", kUninstallerFileName);
inline constexpr auto kQrCodeLibrary = JoinLiterals("\\", kQrCodeLibraryFileName);
inline constexpr auto kArchiveFile = JoinLiterals("\\", kArchiveFileName);
inline constexpr auto kApplicationFolder = JoinLiterals("\\", kApplicationFolderName);
inline constexpr auto kConfigFile = JoinLiterals(kApplicationFolder.text, "\\config.ini");
inline constexpr auto kRestoreFile = JoinLiterals(kApplicationFolder.text, "\\Restore.ini");
inline constexpr auto kPrizeDatabaseFile = JoinLiterals(kApplicationFolder.text, "\\minger.edb");

// The application's media that its settings files and prize database name.
inline constexpr auto kPictureFolder = JoinLiterals(kApplicationFolder.text, "\\img");
inline constexpr auto kSoundFolder = JoinLiterals(kApplicationFolder.text, "\\sound");
inline constexpr auto kPhotoFolder = JoinLiterals(kApplicationFolder.text, "\\imagas");  // a folder: no final backslash
inline constexpr auto kDrawBackground = JoinLiterals(kPictureFolder.text, "\\1.jpg");
inline constexpr auto kLogo = JoinLiterals(kPictureFolder.text, "\\logo.png");
inline constexpr auto kDrawMusic = JoinLiterals(kSoundFolder.text, "\\背景5.mp3");
inline constexpr auto kRollingMusic = JoinLiterals(kSoundFolder.text, "\\开始9.mp3");
inline constexpr auto kWinningMusic = JoinLiterals(kSoundFolder.text, "\\停止4.mp3");
inline constexpr auto kShowingMusic = JoinLiterals(kSoundFolder.text, "\\背景6.mp3");
// The pictures of the first to the sixth prize; the prize database names the first five.
inline constexpr auto kFirstPrizePicture = JoinLiterals(kPictureFolder.text, "\\bm.jpg");
inline constexpr auto kSecondPrizePicture = JoinLiterals(kPictureFolder.text, "\\dazhong.jpg");
inline constexpr auto kThirdPrizePicture = JoinLiterals(kPictureFolder.text, "\\iphone7plus.jpg");
inline constexpr auto kFourthPrizePicture = JoinLiterals(kPictureFolder.text, "\\iphonepc.jpg");
inline constexpr auto kFifthPrizePicture = JoinLiterals(kPictureFolder.text, "\\erji.jpg");
inline constexpr auto kSixthPrizePicture = JoinLiterals(kPictureFolder.text, "\\tv.jpg");

// Shortcuts. The desktop shortcut is a suffix to the desktop folder; the menu
// names are suffixes to the Programs folder. Both folders end with a
// backslash, so the desktop shortcut's path holds two in a row, which
// Windows takes as one.
inline constexpr char kDesktopShortcut[] = "\\桉墨屿抽奖.lnk";
inline constexpr auto kMenuFolder = JoinLiterals("桉墨屿抽奖软件", "\\");
inline constexpr auto kApplicationShortcut = JoinLiterals(kMenuFolder.text, "桉墨屿抽奖软件V3");  // ".lnk" added when saved
inline constexpr auto kUninstallerShortcut = JoinLiterals(kMenuFolder.text, "卸载桉墨屿");
inline constexpr char kProductBlurb[] = PRODUCT_BLURB;  // the desktop shortcut's description
inline constexpr char kProductName[] = "桉墨屿抽奖软件";  // the application shortcut's description, the display name
inline constexpr char kUninstallerDescription[] = "卸载桉墨屿抽奖软件";

// The uninstall entry under HKEY_LOCAL_MACHINE, its values in the order they
// are written.
inline constexpr char kUninstallKey[] = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\anmoyu";
inline constexpr char kDisplayNameValue[] = "DisplayName";
inline constexpr char kUninstallStringValue[] = "UninstallString";
inline constexpr char kDisplayIconValue[] = "DisplayIcon";
inline constexpr char kDisplayVersionValue[] = "DisplayVersion";
inline constexpr char kDisplayVersion[] = "v3.0";
