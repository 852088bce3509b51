// The system's part of replacing a file, on Windows.
#include <windows.h>

#include "platform/replace_file.h"
#include "platform/win/guards.h"

// Creates the file only when the name is free (CREATE_NEW) and shares it with no one while it is
// written. Written is reported only after every byte of content has been written and flushed to
// disk.
NewFileResult WriteNewFile(const std::string& path, std::string_view content) {
  // A link of that name counts as taken: it is not followed.
  const FileHandle file(CreateFileA(path.c_str(), GENERIC_WRITE | DELETE, 0, nullptr, CREATE_NEW,
                                    FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr));
  if (!file) {
    const DWORD error = GetLastError();
    // Both "exists" codes mean another file already holds the name; any other failure to create is
    // Failed.
    return error == ERROR_FILE_EXISTS || error == ERROR_ALREADY_EXISTS ? NewFileResult::NameTaken
                                                                       : NewFileResult::Failed;
  }
  DWORD written = 0;
  // A short write counts as a failure: 10 of 12 bytes written fails the written == content.size()
  // test.
  if (WriteFile(file.get(), content.data(), static_cast<DWORD>(content.size()), &written, nullptr) &&
      written == content.size() && FlushFileBuffers(file.get())) {
    return NewFileResult::Written;
  }
  // The half-written file is marked for deletion through the handle still held, so it goes away
  // when the handle closes.
  FILE_DISPOSITION_INFO disposition{TRUE};
  SetFileInformationByHandle(file.get(), FileDispositionInfo, &disposition, sizeof(disposition));
  return NewFileResult::Failed;
}

bool MoveFileOver(const std::string& from, const std::string& to) {
  // Replaces any file at `to`, and MOVEFILE_WRITE_THROUGH returns only after the move has been
  // flushed to disk.
  return MoveFileExA(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
}
