// setup.exe and the sample programs, read as Windows loads them:
// the right processor and subsystem, and no DLL that Windows does not always
// take from its own system folder.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "pe_builds.h"
#include "payload_zip.h"

namespace {

// Known DLLs: Windows loads them from the system folder whatever lies next
// to the program; ntdll.dll is in every process before the program is.
constexpr const char* kWindowsOwnDlls[] = {"ntdll.dll",    "kernel32.dll", "user32.dll",   "gdi32.dll",
                                           "advapi32.dll", "shell32.dll",  "ole32.dll",    "oleaut32.dll",
                                           "msvcrt.dll",   "comdlg32.dll", "shlwapi.dll"};

// Each sample program's name in the archive, and whether its header must carry the DLL
// characteristic.
struct Program {
  const char* entry;
  bool dll;
};
// The QR code DLL is listed twice, at the top and inside the anmoyu folder, so both copies are
// read and checked.
constexpr Program kSamplePrograms[] = {
    {"anmoyu.exe", false},
    {"Uninstall.exe", false},
    {"QRCodeWin32.dll", true},
    {"anmoyu/QRCodeWin32.dll", true},
};

// The list of Windows' own DLLs is written in lower case, so import names are lower-cased before
// they are looked up.
std::string Lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
  return text;
}

bool IsWindowsOwnDll(const std::string& dll) {
  return std::find(std::begin(kWindowsOwnDlls), std::end(kWindowsOwnDlls), Lower(dll)) != std::end(kWindowsOwnDlls);
}

// An empty import list fails as well, so a program whose imports cannot be read does not pass.
void ExpectOnlyWindowsOwnDlls(const PeFile& program) {
  const std::vector<std::string> dlls = program.ImportedDlls();
  EXPECT_FALSE(dlls.empty());
  for (const std::string& dll : dlls) EXPECT_TRUE(IsWindowsOwnDll(dll)) << dll << " is not one of Windows' own DLLs";
}

class ExecutableFormatTest : public testing::TestWithParam<CrossBuild> {
 protected:
  // If setup.exe was not built, every test for that build is skipped. Once it exists, a missing
  // sample archive is a failure.
  void SetUp() override {
    std::optional<std::vector<std::uint8_t>> setup = ReadBuiltFile(GetParam().Setup());
    if (!setup) GTEST_SKIP() << GetParam().Setup() << " is not built";
    setup_.emplace(std::move(*setup));
    std::optional<std::vector<std::uint8_t>> archive = ReadBuiltFile(GetParam().SampleArchive());
    ASSERT_TRUE(archive) << "setup.exe without " << GetParam().SampleArchive();
    archiveBytes_ = std::move(*archive);
    archive_ = ReadZipArchive(archiveBytes_);
  }

  // A missing entry throws, and the test that asked for it fails.
  PeFile Sample(const Program& program) const {
    const ZipEntry* entry = archive_.Find(program.entry);
    if (!entry) throw std::runtime_error(std::string("no entry ") + program.entry);
    return PeFile(EntryData(*entry));
  }

  // Optional because a PeFile can only be made after SetUp has read the file.
  std::optional<PeFile> setup_;
  std::vector<std::uint8_t> archiveBytes_;
  ZipArchive archive_{};
};

TEST_P(ExecutableFormatTest, SetupIsAGuiProgramForItsProcessor) {
  EXPECT_EQ(setup_->machine(), GetParam().machine);
  EXPECT_EQ(setup_->pe32Plus(), GetParam().pe32Plus);
  EXPECT_EQ(setup_->subsystem(), kSubsystemGui);
  EXPECT_EQ(setup_->characteristics() & kCharacteristicDll, 0);
}

TEST_P(ExecutableFormatTest, SampleProgramsAreBuiltForTheSameProcessor) {
  for (const Program& program : kSamplePrograms) {
    SCOPED_TRACE(program.entry);
    const PeFile sample = Sample(program);
    EXPECT_EQ(sample.machine(), GetParam().machine);
    EXPECT_EQ(sample.pe32Plus(), GetParam().pe32Plus);
    // The DLL bit must match the program's flag. Only the programs that are not DLLs are held to
    // the GUI subsystem.
    EXPECT_EQ((sample.characteristics() & kCharacteristicDll) != 0, program.dll);
    if (!program.dll) {
      EXPECT_EQ(sample.subsystem(), kSubsystemGui);
    }
  }
}

TEST_P(ExecutableFormatTest, ProgramsImportOnlyWindowsOwnDlls) {
  {
    SCOPED_TRACE("setup.exe");
    ExpectOnlyWindowsOwnDlls(*setup_);
  }
  for (const Program& program : kSamplePrograms) {
    SCOPED_TRACE(program.entry);
    ExpectOnlyWindowsOwnDlls(Sample(program));
  }
}

// One run per cross build, each named by BuildName.
INSTANTIATE_TEST_SUITE_P(Builds, ExecutableFormatTest, testing::ValuesIn(kCrossBuilds), BuildName);

}  // namespace
