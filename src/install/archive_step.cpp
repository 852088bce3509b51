#include "install/archive_step.h"

#include "install/payload.h"
#include "install/product_layout.h"
#include "platform/system.h"
#include "platform/text.h"

std::string ArchivePath(const std::string& installDirectory) { return ConcatTexts({installDirectory, kArchiveFile}); }

bool WriteArchive(const std::string& installDirectory) {
  return WriteFileBytes(ArchivePath(installDirectory), payload_archive());
}

// The name is taken only where the file could not be held: a file that
// appears in between makes it fail, and then nothing is extracted.
WrittenArchive::WrittenArchive(const std::string& installDirectory)
    : file_(ArchivePath(installDirectory)),
      missing_(file_.held() ? ReservedName() : ReservedName(ArchivePath(installDirectory))) {}

bool WrittenArchive::MayBeExtracted() const { return missing_.taken() || file_.HoldsExactly(payload_archive()); }
