#pragma once
// The prize database step: the installed application finds each prize's
// picture through the path kept in its prize database, shipped relative to
// the installation directory; the step puts the directory in front of those
// paths.
#include <string>

#include "install/failed_writes.h"

// The alias the database is opened under.
inline constexpr char kPrizeDatabaseAlias[] = "奖品";
// The text field holding the picture path.
inline constexpr char kPrizePictureField[] = "奖品图片";
// The shipped database holds five prizes; the step makes this many passes
// whatever the record count.
inline constexpr int kPrizeRecordPasses = 5;

// A write of the step: opening the database, or the picture of the record
// that a pass (1 to kPrizeRecordPasses) stands on.
struct PrizeDatabaseWrite {
  int pass;  // 0 for the open
  bool operator==(const PrizeDatabaseWrite&) const = default;
};
inline constexpr PrizeDatabaseWrite kPrizeDatabaseOpen{0};

// Opens the database below the installation directory and rewrites the
// picture path of the record at each pass. A database that cannot be opened
// ends the step with nothing written; the database stays open until the
// program ends.
FailedWrites<PrizeDatabaseWrite> UpdatePrizeDatabase(const std::string& installDirectory);
