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

// A missing archive's name taken for the extraction: whoever looks finds a
// folder and no file, nobody can put a file there, and the name is free
// again afterwards.
TEST(ReservedName, KeepsAMissingNameFreeOfFilesUntilItGoes) {
  fixtures::ScratchFolder scratch;
  const std::string path = scratch.Path("archive.zip");
  {
    const ReservedName name(path);
    ASSERT_TRUE(name.taken());
    EXPECT_FALSE(FileHandle(CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr)));
    EXPECT_FALSE(RemoveDirectoryA(path.c_str()));
    EXPECT_FALSE(MoveFileA(path.c_str(), scratch.Path("moved").c_str()));
    EXPECT_FALSE(HeldFile(path).held());
  }
  EXPECT_EQ(GetFileAttributesA(path.c_str()), INVALID_FILE_ATTRIBUTES);
}

TEST(ReservedName, NotTakenWhereSomethingIsThere) {
  fixtures::ScratchFolder scratch;
  scratch.MakeFile("archive.zip");
  EXPECT_FALSE(ReservedName(scratch.Path("archive.zip")).taken());
  EXPECT_TRUE(FileHandle(CreateFileA(scratch.Path("archive.zip").c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0,
                                     nullptr)));
  EXPECT_FALSE(ReservedName().taken());
}

}  // namespace
