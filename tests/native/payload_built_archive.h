#pragma once
// Fixtures for the tests that read an archive a Windows build made, one run
// for each build, skipped while that build has not made it:
// BuiltArchiveTest reads the archive that setup.exe carries (whatever
// application the build packed), SampleArchiveTest the sample application's.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "pe_builds.h"
#include "payload_zip.h"

template <std::filesystem::path (CrossBuild::*kArchive)() const>
class ArchiveTest : public testing::TestWithParam<CrossBuild> {
 protected:
  void SetUp() override {
    const std::filesystem::path path = (GetParam().*kArchive)();
    std::optional<std::vector<std::uint8_t>> bytes = ReadBuiltFile(path);
    if (!bytes) GTEST_SKIP() << path << " is not built";
    bytes_ = std::move(*bytes);
    archive_ = ReadZipArchive(bytes_);
  }

  // The data of the named entry; fails the test when there is none.
  std::vector<std::uint8_t> Data(const std::string& name) const {
    const ZipEntry* entry = archive_.Find(name);
    if (!entry) {
      ADD_FAILURE() << "no entry " << name;
      return {};
    }
    return EntryData(*entry);
  }

  std::vector<std::uint8_t> bytes_;
  ZipArchive archive_{};
};

using BuiltArchiveTest = ArchiveTest<&CrossBuild::Archive>;
using SampleArchiveTest = ArchiveTest<&CrossBuild::SampleArchive>;
