// RunProgram, and the finish page's Finish with real clicks: the installed
// application (a recording probe in its place) is started when the run box
// is ticked, and the window goes in every case.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "platform/runtime.h"
#include "platform/system.h"
#include "tests/windows/record_probe.h"
#include "tests/windows/system_fixtures.h"
#include "tests/windows/wizard_driver.h"
#include "wizard/program.h"
#include "wizard/window_designs.h"

namespace {

// Long enough for a program that was wrongly started to have written its record.
constexpr DWORD kNoStartMs = 1500;

using record_probe::LineFor;

// A copy of the recording probe as anmoyu.exe in a folder with a space.
class RecordedStart : public testing::Test {
 protected:
  void SetUp() override {
    scratch_.MakeFolder("Program Files");
    scratch_.MakeFolder(kFolder);
    scratch_.CopyProgram(record_probe::ProgramPath(), std::string(kFolder) + "\\anmoyu.exe");
  }

  static constexpr char kFolder[] = "Program Files\\draw";

  std::string Record() const { return record_probe::Record(program_); }

  // The one line of the one start, once it has been written.
  std::string AwaitRecord() const {
    EXPECT_TRUE(fixtures::WaitFor([this] { return Record().find('\n') != std::string::npos; }));
    return Record();
  }

  fixtures::ScratchFolder scratch_;
  const std::string program_ = scratch_.Path(std::string(kFolder) + "\\anmoyu.exe");
};

TEST_F(RecordedStart, RunProgramStartsAQuotedPathWithSpacesInOurFolder) {
  const std::string commandLine = "\"" + program_ + "\"";
  EXPECT_TRUE(RunProgram(commandLine));
  EXPECT_EQ(AwaitRecord(), LineFor(commandLine));
}

TEST_F(RecordedStart, RunProgramFailsForAMissingProgram) {
  EXPECT_FALSE(RunProgram("\"" + scratch_.Path("missing\\anmoyu.exe") + "\""));
}

struct FinishCase {
  const char* name;
  bool ticked;
  const char* directorySuffix;  // appended to the folder that holds anmoyu.exe
};

class FinishPage : public RecordedStart, public testing::WithParamInterface<FinishCase> {
 protected:
  void TearDown() override {
    driver::CloseAll();
    InstallDirectory.reset();
  }
};

TEST_P(FinishPage, StartsTheApplicationOnlyWhenTickedAndEnds) {
  InstallDirectory = scratch_.Path(kFolder) + GetParam().directorySuffix;
  ASSERT_TRUE(LoadWindow(FinishWindow));
  driver::Settle();
  ASSERT_EQ(ReadProperty(FinishWindow, kTickBox, IntProperty::Ticked), 1);
  if (!GetParam().ticked) driver::Click(FinishWindow, kTickBox);
  ASSERT_EQ(ReadProperty(FinishWindow, kTickBox, IntProperty::Ticked), GetParam().ticked ? 1 : 0);

  driver::Click(FinishWindow, kNextButton);
  EXPECT_EQ(driver::LoadedCount(), 0);
  if (GetParam().ticked) {
    EXPECT_EQ(AwaitRecord(), LineFor("\"" + *InstallDirectory + "\\anmoyu.exe\""));
  } else {
    Sleep(kNoStartMs);
    EXPECT_EQ(Record(), "");
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, FinishPage, testing::Values(
    FinishCase{"Ticked", true, ""},
    FinishCase{"TickedWithAFinalBackslash", true, "\\"},
    FinishCase{"Unticked", false, ""}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
