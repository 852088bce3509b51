#pragma once
// The two Windows builds whose products the native tests read, the release
// build (i686) and its 64-bit twin (x86_64), as parameters of the tests.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "pe_file.h"

struct CrossBuild {
  const char* name;
  const char* directory;
  std::uint16_t machine;
  bool pe32Plus;
  const char* manifestArchitecture;

  std::filesystem::path Setup() const { return std::filesystem::path(directory) / "src/wizard/setup.exe"; }
  // The application's archive that setup.exe carries: the sample's, or a
  // real application's when the build was given one.
  std::filesystem::path Archive() const { return std::filesystem::path(directory) / "payload/anmoyu.zip"; }
  // The sample application's archive, which every build makes.
  std::filesystem::path SampleArchive() const { return std::filesystem::path(directory) / "payload/sample.zip"; }
};

inline const CrossBuild kCrossBuilds[] = {
    {"i686", I686_BUILD_DIR, kMachineI386, false, "x86"},
    {"x86_64", X86_64_BUILD_DIR, kMachineAmd64, true, "amd64"},
};

inline std::ostream& operator<<(std::ostream& out, const CrossBuild& build) { return out << build.name; }
inline std::string BuildName(const testing::TestParamInfo<CrossBuild>& info) { return info.param.name; }

// The whole file, or nothing when it does not exist (yet).
inline std::optional<std::vector<std::uint8_t>> ReadBuiltFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}
