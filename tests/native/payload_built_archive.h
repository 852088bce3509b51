#pragma once
// Fixture for the tests that read the archive a Windows build packed: one
// run for each build, skipped while that build has not made its archive.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "pe_builds.h"
#include "payload_zip.h"

class BuiltArchiveTest : public testing::TestWithParam<CrossBuild> {
 protected:
  void SetUp() override {
    std::optional<std::vector<std::uint8_t>> bytes = ReadBuiltFile(GetParam().Archive());
    if (!bytes) GTEST_SKIP() << GetParam().Archive() << " is not built";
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
