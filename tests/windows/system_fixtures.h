#pragma once
// Scratch folders, child processes, drives and folder links for the tests
// of the Windows services, which run under Wine: drives are added through
// Wine's mount manager, and Wine's Unix side makes the folder links that
// Wine 8 cannot make through Windows calls.
#include <windows.h>
// winioctl.h needs windows.h first.
#include <winioctl.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/system.h"
#include "platform/win/guards.h"

namespace fixtures {

constexpr DWORD kWaitMs = 10000;
constexpr DWORD kPollMs = 20;

inline std::string FolderOf(std::string path) {
  path.resize(path.rfind('\\'));
  return path;
}

inline std::string ProbePath() {
  char module[MAX_PATH] = {};
  GetModuleFileNameA(nullptr, module, MAX_PATH);
  return FolderOf(module) + "\\system_probe.exe";
}

// A text no other test or earlier run uses.
inline std::string Unique(const std::string& stem) {
  static int counter = 0;
  return stem + "-" + std::to_string(GetCurrentProcessId()) + "-" + std::to_string(++counter);
}

inline bool Exists(const std::string& path) { return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

inline bool IsFolder(const std::string& path) {
  const DWORD attributes = GetFileAttributesA(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

// A file's whole content, the empty text when it cannot be read; also a
// file that a program keeps open for writing, such as an open database.
inline std::string ReadAll(const std::string& path) {
  const FileHandle file(CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                    OPEN_EXISTING, 0, nullptr));
  std::string text;
  char buffer[4096];
  DWORD read = 0;
  while (file && ReadFile(file.get(), buffer, sizeof(buffer), &read, nullptr) && read > 0) text.append(buffer, read);
  return text;
}

// Every file and folder below the folder, as paths relative to it, sorted;
// links are listed, not entered.
inline std::vector<std::string> Tree(const std::string& folder, const std::string& prefix = "") {
  std::vector<std::string> found;
  WIN32_FIND_DATAA entry;
  const FindHandle search(FindFirstFileA((folder + "\\*").c_str(), &entry));
  if (!search) return found;
  do {
    const std::string name = entry.cFileName;
    if (name == "." || name == "..") continue;
    found.push_back(prefix + name);
    if ((entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) && !(entry.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT)) {
      for (std::string inner : Tree(folder + "\\" + name, prefix + name + "\\")) found.push_back(std::move(inner));
    }
  } while (FindNextFileA(search.get(), &entry));
  std::sort(found.begin(), found.end());
  return found;
}

// Wine's Unix name for a Windows path; empty outside Wine.
inline std::string UnixPath(const std::string& path) {
  using UnixFileName = char*(CDECL*)(LPCWSTR);
  const auto unixFileName = reinterpret_cast<UnixFileName>(
      reinterpret_cast<void (*)()>(GetProcAddress(GetModuleHandleA("kernel32.dll"), "wine_get_unix_file_name")));
  if (unixFileName == nullptr) return {};
  std::wstring wide(path.size() + 1, L'\0');
  wide.resize(MultiByteToWideChar(CP_ACP, 0, path.c_str(), -1, wide.data(), static_cast<int>(wide.size())));
  char* name = unixFileName(wide.c_str());
  if (name == nullptr) return {};
  std::string result(name);
  HeapFree(GetProcessHeap(), 0, name);
  return result;
}

// A started program, ended at the end of the scope if it still runs. Its
// standard output can be read when it was asked for.
class ChildProcess {
 public:
  ChildProcess(const std::string& program, const std::vector<std::string>& arguments, bool captureOutput = false,
               const char* currentFolder = nullptr) {
    std::string command = "\"" + program + "\"";
    for (const std::string& argument : arguments) command += " \"" + argument + "\"";
    STARTUPINFOA startup{};
    startup.cb = sizeof(startup);
    HANDLE writeEnd = nullptr;
    if (captureOutput) {
      SECURITY_ATTRIBUTES inheritable{sizeof(inheritable), nullptr, TRUE};
      HANDLE readEnd = nullptr;
      CreatePipe(&readEnd, &writeEnd, &inheritable, 0);
      SetHandleInformation(readEnd, HANDLE_FLAG_INHERIT, 0);
      output_.reset(readEnd);
      startup.dwFlags = STARTF_USESTDHANDLES;
      startup.hStdOutput = writeEnd;
      startup.hStdError = writeEnd;
      startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
    }
    PROCESS_INFORMATION info{};
    const BOOL started = CreateProcessA(nullptr, command.data(), nullptr, nullptr, captureOutput, 0, nullptr,
                                        currentFolder, &startup, &info);
    if (writeEnd != nullptr) CloseHandle(writeEnd);
    EXPECT_TRUE(started) << command;
    if (!started) return;
    CloseHandle(info.hThread);
    process_.reset(info.hProcess);
  }
  ChildProcess(ChildProcess&&) = default;
  ChildProcess& operator=(ChildProcess&&) = default;
  // Waits for the end, so that the program's file can be deleted afterwards.
  ~ChildProcess() {
    if (process_ && !EndsWithin(0) && TerminateProcess(process_.get(), 1)) EndsWithin(kWaitMs);
  }

  HANDLE handle() const { return process_.get(); }
  DWORD id() const { return GetProcessId(process_.get()); }
  bool EndsWithin(DWORD milliseconds) const {
    return process_ && WaitForSingleObject(process_.get(), milliseconds) == WAIT_OBJECT_0;
  }
  DWORD ExitCode() const {
    DWORD code = STILL_ACTIVE;
    GetExitCodeProcess(process_.get(), &code);
    return code;
  }
  // Everything the program writes until it ends.
  std::string Output() {
    std::string text;
    char buffer[512];
    DWORD read = 0;
    while (output_ && ReadFile(output_.get(), buffer, sizeof(buffer), &read, nullptr) && read > 0) {
      text.append(buffer, read);
    }
    return text;
  }

 private:
  KernelHandle process_;
  KernelHandle output_;
};

// Runs the probe to its end and gives what it printed.
inline std::string RunProbe(const std::vector<std::string>& arguments, const std::string& program = ProbePath(),
                            const char* currentFolder = nullptr) {
  ChildProcess probe(program, arguments, true, currentFolder);
  std::string output = probe.Output();
  EXPECT_TRUE(probe.EndsWithin(kWaitMs));
  return output;
}

inline bool WaitFor(const std::function<bool()>& done) {
  for (DWORD waited = 0; !done() && waited < kWaitMs; waited += kPollMs) Sleep(kPollMs);
  return done();
}

// Runs a Unix program (Wine starts those too) and waits for its effect:
// Wine gives no handle that could be waited for.
inline bool RunUnix(const std::string& program, const std::vector<std::string>& arguments,
                    const std::function<bool()>& done) {
  std::string windowsName = "Z:" + program;
  for (char& c : windowsName) c = c == '/' ? '\\' : c;
  std::string command = "\"" + windowsName + "\"";
  for (const std::string& argument : arguments) command += " \"" + argument + "\"";
  STARTUPINFOA startup{};
  startup.cb = sizeof(startup);
  PROCESS_INFORMATION info{};
  if (!CreateProcessA(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &info)) {
    return false;
  }
  const KernelHandle process(info.hProcess);
  const KernelHandle thread(info.hThread);
  return WaitFor(done);
}

// Removes a test's own folder whatever it holds: read-only files, and links,
// which Wine can remove only from its Unix side.
inline void RemoveTree(const std::string& folder) {
  WIN32_FIND_DATAA entry;
  const FindHandle search(FindFirstFileA((folder + "\\*").c_str(), &entry));
  if (search) {
    do {
      const std::string name = entry.cFileName;
      if (name == "." || name == "..") continue;
      const std::string path = folder + "\\" + name;
      if (entry.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) {
        if (!RemoveDirectoryA(path.c_str())) RunUnix("/bin/rm", {UnixPath(path)}, [&path] { return !Exists(path); });
      } else if (entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
        RemoveTree(path);
      } else {
        SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_NORMAL);
        DeleteFileA(path.c_str());
      }
    } while (FindNextFileA(search.get(), &entry));
  }
  RemoveDirectoryA(folder.c_str());
}

// The running test's name, cut short, as a file name: "Suite.Name", with
// parameterised tests' slashes turned into dashes.
inline std::string TestFileName() {
  constexpr std::size_t kLongest = 48;
  const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
  std::string name = test == nullptr ? "no-test" : std::string(test->test_suite_name()) + "." + test->name();
  for (char& c : name) c = c == '/' ? '-' : c;
  return name.substr(0, kLongest);
}

// A new folder in the temporary folder, named after the running test and
// never one that exists already, so that no two tests share one whatever
// an earlier run or another process left; removed with all it holds at the
// end of the scope.
class ScratchFolder {
 public:
  ScratchFolder() {
    char temp[MAX_PATH] = {};
    GetTempPathA(MAX_PATH, temp);
    do {
      path_ = std::string(temp) + Unique(TestFileName());
    } while (!CreateDirectoryA(path_.c_str(), nullptr) && GetLastError() == ERROR_ALREADY_EXISTS);
    EXPECT_TRUE(IsFolder(path_)) << path_;
  }
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;
  ~ScratchFolder() { RemoveTree(path_); }

  const std::string& path() const { return path_; }
  std::string Path(const std::string& relative) const { return path_ + "\\" + relative; }

  void MakeFolder(const std::string& relative) const {
    EXPECT_TRUE(CreateDirectoryA(Path(relative).c_str(), nullptr)) << relative;
  }
  void MakeFile(const std::string& relative, DWORD attributes = FILE_ATTRIBUTE_NORMAL) const {
    const FileHandle file(
        CreateFileA(Path(relative).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, attributes, nullptr));
    EXPECT_TRUE(file) << relative;
    DWORD written = 0;
    WriteFile(file.get(), relative.data(), static_cast<DWORD>(relative.size()), &written, nullptr);
  }
  void CopyProgram(const std::string& program, const std::string& relative) const {
    EXPECT_TRUE(CopyFileA(program.c_str(), Path(relative).c_str(), TRUE)) << relative;
  }
  // A link to a folder. Wine 8 cannot make one (its CreateSymbolicLinkA
  // does nothing), but it shows a Unix link as a folder link (a reparse point).
  void MakeFolderLink(const std::string& relative, const std::string& target) const {
    const std::string link = Path(relative);
    EXPECT_TRUE(RunUnix("/bin/ln", {"-s", UnixPath(target), UnixPath(link)}, [&link] { return IsFolder(link); }))
        << relative;
  }
  // What another user does to a folder that is held, which Windows refuses
  // and Wine's Unix side does all the same: the folder is moved to `moved`
  // and a link to `target` put where it stood.
  void SwapForLink(const std::string& relative, const std::string& moved, const std::string& target) const {
    const std::string folder = Path(relative);
    const std::string script = "mv '" + UnixPath(folder) + "' '" + UnixPath(Path(moved)) + "' && ln -s '" +
                               UnixPath(target) + "' '" + UnixPath(folder) + "'";
    EXPECT_TRUE(RunUnix("/bin/sh", {"-c", script}, [&folder] {
      return (GetFileAttributesA(folder.c_str()) & FILE_ATTRIBUTE_REPARSE_POINT) != 0 && IsFolder(folder);
    })) << relative;
  }

 private:
  std::string path_;
};

inline constexpr char kUninstallKey[] = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\anmoyu";

// What an installation leaves outside its directory, in places every test
// shares: the desktop shortcut, the Programs-menu folder and the uninstall
// key in the program's (32-bit) registry view. Removed when the object is
// made and again at the end of its scope.
class InstallationTraces {
 public:
  InstallationTraces()
      : desktopLink_(GetSpecialFolder(SpecialFolder::Desktop) + "桉墨屿抽奖.lnk"),
        menuFolder_(GetSpecialFolder(SpecialFolder::Programs) + "桉墨屿抽奖软件") {
    Remove();
  }
  InstallationTraces(const InstallationTraces&) = delete;
  InstallationTraces& operator=(const InstallationTraces&) = delete;
  ~InstallationTraces() { Remove(); }

  const std::string& desktopLink() const { return desktopLink_; }
  const std::string& menuFolder() const { return menuFolder_; }

 private:
  void Remove() const {
    DeleteFileA(desktopLink_.c_str());
    RemoveTree(menuFolder_);
    RegDeleteKeyExA(HKEY_LOCAL_MACHINE, kUninstallKey, KEY_WOW64_32KEY, 0);
  }

  std::string desktopLink_;
  std::string menuFolder_;
};

// A drive letter that leads to a folder, with a drive type of choice, added
// through Wine's mount manager as its configuration tool does; gone again at
// the end of the scope.
class MappedDrive {
 public:
  MappedDrive(char letter, const std::string& target, UINT type = DRIVE_FIXED) : letter_(letter) {
    EXPECT_TRUE(Define(UnixPath(target), type)) << letter;
  }
  MappedDrive(const MappedDrive&) = delete;
  MappedDrive& operator=(const MappedDrive&) = delete;
  ~MappedDrive() { Define({}, DRIVE_NO_ROOT_DIR); }

 private:
  // Wine's IOCTL_MOUNTMGR_DEFINE_UNIX_DRIVE takes, in little-endian order:
  // size, type, file-system type, serial (32 bits each), the Unix device
  // (64 bits), the letter (16 bits), then the offsets of the mount point,
  // device and label (16 bits each; 0 for none) into the buffer, which
  // carries them after these 32 bytes. No mount point removes the drive.
  bool Define(const std::string& mountPoint, UINT type) const {
    constexpr DWORD kDefineUnixDrive = CTL_CODE(0x6D, 32, METHOD_BUFFERED, FILE_READ_ACCESS | FILE_WRITE_ACCESS);
    constexpr std::size_t kHeaderSize = 32;
    std::vector<std::uint8_t> request(kHeaderSize);
    const auto put = [&request](std::size_t offset, std::uint32_t value, int bytes) {
      for (int i = 0; i < bytes; ++i) request[offset + i] = static_cast<std::uint8_t>(value >> (8 * i));
    };
    if (!mountPoint.empty()) {
      request.insert(request.end(), mountPoint.c_str(), mountPoint.c_str() + mountPoint.size() + 1);
    }
    put(0, static_cast<std::uint32_t>(request.size()), 4);
    put(4, type, 4);
    put(24, static_cast<std::uint8_t>(letter_ - 'A' + 'a'), 2);
    put(26, mountPoint.empty() ? 0 : kHeaderSize, 2);
    const FileHandle manager(CreateFileA("\\\\.\\MountPointManager", GENERIC_READ | GENERIC_WRITE,
                                         FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr));
    DWORD returned = 0;
    return manager && DeviceIoControl(manager.get(), kDefineUnixDrive, request.data(),
                                      static_cast<DWORD>(request.size()), nullptr, 0, &returned, nullptr);
  }

  char letter_;
};

// A letter from D on with no drive behind it.
inline char FreeDriveLetter() {
  for (char letter = 'D'; letter < 'Z'; ++letter) {
    const std::string root{letter, ':', '\\'};
    if (GetDriveTypeA(root.c_str()) == DRIVE_NO_ROOT_DIR) return letter;
  }
  ADD_FAILURE() << "no free drive letter";
  return 'Y';
}

}  // namespace fixtures
