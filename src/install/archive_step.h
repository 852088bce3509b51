#pragma once
// The archive step: the application archive that the program carries goes
// into the installation directory as a file, to be extracted from there.
#include <string>

#include "platform/held_file.h"

// The temporary archive file of an installation into `installDirectory`.
std::string ArchivePath(const std::string& installDirectory);

// Writes the carried archive whole into its temporary file, straight from
// where it lies in the program. True when every byte was written.
bool WriteArchive(const std::string& installDirectory);

// The archive file as the extraction is about to take it, held from here
// until this object goes, so that no other program can change, rename or
// delete it meanwhile. The file lies in a folder that other users may be
// able to change, and was left closed during the pause. When it is gone,
// its name is held instead, so that nobody can put another archive there
// before the extraction looks.
class WrittenArchive {
 public:
  explicit WrittenArchive(const std::string& installDirectory);

  // False when a file is there that is not exactly the carried archive
  // (changed, cut short, replaced, or one that cannot be held). A file that
  // is gone is left to the extraction, which reports it.
  bool MayBeExtracted() const;
  // The file as it is held: what the extraction reads.
  const HeldFile& file() const { return file_; }

 private:
  HeldFile file_;
  ReservedName missing_;
};
