#include "install/database_step.h"

#include <string>
#include <variant>

#include "install/product_layout.h"
#include "platform/record_database.h"
#include "platform/text.h"

FailedWrites<PrizeDatabaseWrite> UpdatePrizeDatabase(const std::string& installDirectory) {
  FailedWrites<PrizeDatabaseWrite> failed;
  if (!failed.Note(kPrizeDatabaseOpen,
                   OpenDatabase(ConcatTexts({installDirectory, kPrizeDatabaseFile}), kPrizeDatabaseAlias) == 1)) {
    return failed;
  }
  GoToFirstRecord();
  for (int pass = 1; pass <= kPrizeRecordPasses; ++pass) {
    const FieldValue value = ReadField(kPrizePictureField, kPrizeDatabaseAlias);
    // A picture path that is not a text cannot be completed, and a later
    // record would be no different: leave the database as it is.
    const std::string* picture = std::get_if<std::string>(&value);
    if (!failed.Note({pass}, picture != nullptr)) return failed;
    failed.Note({pass}, WriteField(kPrizePictureField, ConcatTexts({installDirectory, *picture})) == 1);
    SkipRecords();
  }
  // The database stays open until the program ends.
  return failed;
}
