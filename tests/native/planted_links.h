#pragma once
// What another user can put in a folder of ours to lead the program to a
// file of theirs: a second name of the file, a link to it, or a link to
// their whole folder in place of a folder of ours.
#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <sstream>
#include <string>

enum class Planted { SecondName, FileLink, FolderLink };

inline void PrintTo(Planted planted, std::ostream* out) {
  constexpr const char* kNames[] = {"SecondName", "FileLink", "FolderLink"};
  *out << kNames[static_cast<int>(planted)];
}

// Plants a way from `ours` to the file `name` in `theirs`; gives the path by
// which the program would then reach that file.
inline std::filesystem::path Plant(Planted planted, const std::filesystem::path& theirs,
                                   const std::filesystem::path& ours, const std::string& name) {
  namespace fs = std::filesystem;
  switch (planted) {
    case Planted::SecondName:
      fs::create_hard_link(theirs / name, ours / name);
      return ours / name;
    case Planted::FileLink:
      fs::create_symlink(theirs / name, ours / name);
      return ours / name;
    case Planted::FolderLink:
      fs::create_directory_symlink(theirs, ours / "anmoyu");
      return ours / "anmoyu" / name;
  }
  return {};
}

inline std::string PlantedName(const testing::TestParamInfo<Planted>& info) {
  std::ostringstream name;
  PrintTo(info.param, &name);
  return name.str();
}
