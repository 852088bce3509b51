#pragma once
// Archives made in a test with libzip, entry by entry, the way Chinese
// Windows archivers make them.
#include <windows.h>

#include <gtest/gtest.h>
#include <zip.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace zip_fixtures {

// A folder entry has no content.
struct Entry {
  std::string name;  // GBK, "/" between folders
  std::optional<std::string> content;
};

inline Entry Folder(std::string name) { return {std::move(name), std::nullopt}; }
inline Entry File(std::string name, std::string content = "data") { return {std::move(name), std::move(content)}; }

// Names are stored as their bytes, without the UTF-8 flag; folders carry the
// DOS folder attribute.
inline void MakeArchive(const std::string& path, const std::vector<Entry>& entries) {
  int error = 0;
  zip_t* archive = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
  ASSERT_NE(archive, nullptr) << error;
  for (const Entry& entry : entries) {
    zip_int64_t index = -1;
    if (entry.content) {
      zip_source_t* source = zip_source_buffer(archive, entry.content->data(), entry.content->size(), 0);
      index = zip_file_add(archive, entry.name.c_str(), source, ZIP_FL_ENC_CP437);
    } else {
      index = zip_dir_add(archive, entry.name.c_str(), ZIP_FL_ENC_CP437);
      zip_file_set_external_attributes(archive, index, 0, ZIP_OPSYS_DOS, FILE_ATTRIBUTE_DIRECTORY);
    }
    ASSERT_GE(index, 0) << entry.name;
  }
  ASSERT_EQ(zip_close(archive), 0) << zip_strerror(archive);
}

}  // namespace zip_fixtures
