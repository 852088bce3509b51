#pragma once
// The ZIP component of a window: extracts an archive into a folder and
// raises the component's progress event after each entry and once at the
// end. Implemented on Windows in platform/win.
#include <string>

#include "platform/design.h"

inline constexpr int kExtractionDone = 1;
inline constexpr int kExtractionFailed = 0;
inline constexpr int kArchiveMissing = -1;

// Extracts every entry of `archive` into `destination`, in the order of the
// archive's central directory, as ANSI paths. 1 when every entry was
// written, 0 when the destination, the archive or an entry failed, -1 when
// there is no archive file of that name (a folder of that name is none).
// The component's window must be loaded.
int ExtractArchive(const WindowDesign& window, const char* control, const std::string& archive,
                   const std::string& destination);

// The full path of the entry last done, or the empty text before any entry
// of the latest extraction. One text shared by every ZIP component.
std::string CurrentEntryPath(const WindowDesign& window, const char* control);
