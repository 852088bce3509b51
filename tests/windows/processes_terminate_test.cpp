// TerminateProcessByName on probe programs: a window title first, then the
// executable name in any case; one process only.
#include <gtest/gtest.h>

#include "platform/system.h"
#include "platform/text.h"
#include "tests/windows/system_fixtures.h"

namespace {

using fixtures::ChildProcess;
using fixtures::kWaitMs;

// Long enough for a wrongly terminated process to be gone.
constexpr DWORD kStillRunningMs = 1000;

// Each test gets a new fixture, so scratch_ and the probe copies in it last for one test only.
class TerminateProcessByNameTest : public testing::Test {
 protected:
  // The probe under another executable name.
  ChildProcess StartWaitingAs(const std::string& fileName) {
    // Copies only when the file is absent, so a second start under the same name runs from the
    // copy that the first process already runs from.
    if (!fixtures::Exists(scratch_.Path(fileName))) scratch_.CopyProgram(fixtures::ProbePath(), fileName);
    return ChildProcess(scratch_.Path(fileName), {"wait"});
  }

  static ChildProcess StartWindowTitled(const std::string& title) {
    ChildProcess shown(fixtures::ProbePath(), {"window", title});
    // Polls every kPollMs until a window with this exact title exists or kWaitMs has passed, so
    // that TerminateProcessByName is never called before the title can be found.
    for (DWORD waited = 0; FindWindowA(nullptr, title.c_str()) == nullptr && waited < kWaitMs;
         waited += fixtures::kPollMs) {
      Sleep(fixtures::kPollMs);
    }
    // EXPECT rather than ASSERT, since gtest's fatal assertions can be used only in functions that
    // return void.
    EXPECT_NE(FindWindowA(nullptr, title.c_str()), nullptr) << title;
    return shown;
  }

  static void ExpectEndedWithZero(const ChildProcess& process) {
    // The wait comes first, so the exit code is read after the process has ended.
    EXPECT_TRUE(process.EndsWithin(kWaitMs));
    EXPECT_EQ(process.ExitCode(), 0u);
  }

  fixtures::ScratchFolder scratch_;
};

TEST_F(TerminateProcessByNameTest, EndsTheOwnerOfAWindowWithThatTitle) {
  const std::string title = fixtures::Unique("anmoyu-window");
  const ChildProcess shown = StartWindowTitled(title);
  EXPECT_TRUE(TerminateProcessByName(title));
  ExpectEndedWithZero(shown);
}

TEST_F(TerminateProcessByNameTest, EndsAProcessByItsExecutableNameInAnyCase) {
  const std::string name = fixtures::Unique("Anmoyu") + ".exe";
  const ChildProcess running = StartWaitingAs(name);
  EXPECT_TRUE(TerminateProcessByName(ToLowerCase(name)));
  ExpectEndedWithZero(running);
}

TEST_F(TerminateProcessByNameTest, EndsOnlyOneOfTwo) {
  const std::string name = fixtures::Unique("anmoyu") + ".exe";
  const ChildProcess first = StartWaitingAs(name);
  const ChildProcess second = StartWaitingAs(name);
  EXPECT_TRUE(TerminateProcessByName(name));
  const HANDLE both[] = {first.handle(), second.handle()};
  // FALSE waits for either handle; the result tells which of the two processes ended first.
  const DWORD ended = WaitForMultipleObjects(2, both, FALSE, kWaitMs);
  ASSERT_TRUE(ended == WAIT_OBJECT_0 || ended == WAIT_OBJECT_0 + 1);
  // The process that was not signalled must still be running after kStillRunningMs.
  const ChildProcess& other = ended == WAIT_OBJECT_0 ? second : first;
  EXPECT_FALSE(other.EndsWithin(kStillRunningMs));
}

TEST_F(TerminateProcessByNameTest, AWindowTitleComesBeforeAnExecutableName) {
  const std::string name = fixtures::Unique("anmoyu") + ".exe";
  const ChildProcess named = StartWaitingAs(name);
  // The second probe's window title is the first probe's executable name, so one name matches both
  // processes, and only the window's owner may end.
  const ChildProcess titled = StartWindowTitled(name);
  EXPECT_TRUE(TerminateProcessByName(name));
  ExpectEndedWithZero(titled);
  EXPECT_FALSE(named.EndsWithin(kStillRunningMs));
}

TEST_F(TerminateProcessByNameTest, NothingFoundIsNoSuccess) {
  // A unique name matches no running process and no window.
  EXPECT_FALSE(TerminateProcessByName(fixtures::Unique("anmoyu-none") + ".exe"));
}

}  // namespace
