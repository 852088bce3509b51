// A held file: nobody can write, rename or delete it while it is held, and
// its content is compared with bytes exactly.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/held_file.h"
#include "tests/windows/system_fixtures.h"

namespace {

std::vector<std::uint8_t> Bytes(const std::string& text) { return {text.begin(), text.end()}; }

TEST(HeldFile, CannotBeWrittenRenamedOrDeletedWhileHeld) {
  fixtures::ScratchFolder scratch;
  scratch.MakeFile("archive.zip");
  const std::string path = scratch.Path("archive.zip");
  {
    const HeldFile held(path);
    ASSERT_TRUE(held.held());
    const FileHandle writer(CreateFileA(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                        OPEN_EXISTING, 0, nullptr));
    EXPECT_FALSE(writer);
    EXPECT_FALSE(MoveFileA(path.c_str(), scratch.Path("moved.zip").c_str()));
    EXPECT_FALSE(DeleteFileA(path.c_str()));
    // Reading alongside stays possible.
    const FileHandle reader(CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr));
    EXPECT_TRUE(reader);
  }
  EXPECT_TRUE(DeleteFileA(path.c_str()));
}

TEST(HeldFile, NotHeldWhenMissingOrOpenForWriting) {
  fixtures::ScratchFolder scratch;
  EXPECT_FALSE(HeldFile(scratch.Path("missing.zip")).held());
  scratch.MakeFile("open.zip");
  const std::string path = scratch.Path("open.zip");
  const FileHandle writer(CreateFileA(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                      OPEN_EXISTING, 0, nullptr));
  ASSERT_TRUE(writer);
  EXPECT_FALSE(HeldFile(path).held());
}

// MakeFile writes the file's own name into it.
TEST(HeldFile, HoldsExactlyTheSameBytesOnly) {
  fixtures::ScratchFolder scratch;
  scratch.MakeFile("archive.zip");
  const HeldFile held(scratch.Path("archive.zip"));
  EXPECT_TRUE(held.HoldsExactly(Bytes("archive.zip")));
  EXPECT_TRUE(held.HoldsExactly(Bytes("archive.zip")));  // read from the start again
  EXPECT_FALSE(held.HoldsExactly(Bytes("archive.zi")));
  EXPECT_FALSE(held.HoldsExactly(Bytes("archive.zipx")));
  EXPECT_FALSE(held.HoldsExactly(Bytes("archive.zap")));
  EXPECT_FALSE(HeldFile(scratch.Path("missing.zip")).HoldsExactly(Bytes("")));
}

}  // namespace
