#include "install/database_step.h"

#include <string>
#include <variant>

#include "install/steps.h"
#include "platform/record_database.h"
#include "platform/text.h"

void UpdatePrizeDatabase(const std::string& installDirectory) {
  if (OpenDatabase(ConcatTexts({installDirectory, kPrizeDatabaseFile}), kPrizeDatabaseAlias) != 1) return;
  GoToFirstRecord();
  for (int pass = 1; pass <= kPrizeRecordPasses; ++pass) {
    const FieldValue value = ReadField(kPrizePictureField, kPrizeDatabaseAlias);
    // A picture path that is not a text cannot be completed, and a later
    // record would be no different: leave the database as it is.
    const std::string* picture = std::get_if<std::string>(&value);
    if (!picture) return;
    WriteField(kPrizePictureField, ConcatTexts({installDirectory, *picture}));
    SkipRecords();
  }
  // The database stays open until the program ends.
}
