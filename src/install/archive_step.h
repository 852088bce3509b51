#pragma once
// The archive step: the application archive that the program carries goes
// into the installation directory as a file, to be extracted from there.
#include <string>

// The temporary archive file of an installation into `installDirectory`.
std::string ArchivePath(const std::string& installDirectory);

// Writes the carried archive whole into its temporary file, straight from
// where it lies in the program. True when every byte was written.
bool WriteArchive(const std::string& installDirectory);
