#pragma once
// The ZIP component of a window: extracts an archive into a folder and
// raises the component's progress event after each entry and once at the
// end. Implemented on Windows in platform/win.
#include <memory>
#include <string>

#include "platform/design.h"
#include "platform/held_file.h"

inline constexpr int kExtractionDone = 1;
inline constexpr int kExtractionFailed = 0;
inline constexpr int kArchiveMissing = -1;

// The destination of an extraction and every folder inside it that an entry
// went through, each held as itself from its first use until this object
// goes (see platform/win/held_folder.h): whoever writes files in them after
// the extraction keeps it, so that they are the very folders it filled.
class ExtractedFolders {
 public:
  struct Folders;  // the platform's own

  ExtractedFolders();
  ~ExtractedFolders();
  ExtractedFolders(ExtractedFolders&&) noexcept;
  ExtractedFolders& operator=(ExtractedFolders&&) noexcept;

  Folders& folders() { return *folders_; }

 private:
  std::unique_ptr<Folders> folders_;
};

// Extracts every entry of the held archive into `destination`, in the order
// of the archive's central directory, as ANSI paths. The archive is read
// through the handle that holds it, never again by its name. 1 when every
// entry was written, 0 when the destination, the archive or an entry
// failed, -1 when the archive is not held: there was no file of that name
// to hold (a folder of that name is none). The component's window must be
// loaded.
int ExtractArchive(const WindowDesign& window, const char* control, const HeldFile& archive,
                   const std::string& destination, ExtractedFolders& folders);

// The full path of the entry last done, or the empty text before any entry
// of the latest extraction. One text shared by every ZIP component.
std::string CurrentEntryPath(const WindowDesign& window, const char* control);
