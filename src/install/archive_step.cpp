#include "install/archive_step.h"

#include "install/payload.h"
#include "install/product_layout.h"
#include "platform/system.h"
#include "platform/text.h"

std::string ArchivePath(const std::string& installDirectory) { return ConcatTexts({installDirectory, kArchiveFile}); }

bool WriteArchive(const std::string& installDirectory) {
  return WriteFileBytes(ArchivePath(installDirectory), payload_archive());
}
