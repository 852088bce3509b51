// The prize database step on a fuzzed database file and installation
// directory. Afterwards the file has its size, and it is either as it was
// (a file that does not open as a database) or exactly what the five passes
// make of it: each picture field of the first five records that lies within
// the file holds the directory followed by its value before.
//
// Input: the directory as a piece, then the file.
#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>

#include "install/database_step.h"
#include "install/steps.h"
#include "tests/fuzz/database_model.h"
#include "tests/fuzz/fuzz_support.h"
#include "tests/fuzz/open_databases.h"

namespace {

// The file after the five passes, worked out from the layout.
Bytes AfterFivePasses(Bytes file, const model::Layout& layout, const std::string& directory) {
  const model::Field* picture = model::Find(layout, kPrizePictureField);
  // A value that is no text ends the step at once.
  if (!picture || picture->type != model::kTextType) return file;
  const std::int64_t records = std::min<std::int64_t>(model::RecordCount(file), kPrizeRecordPasses);
  for (std::int64_t record = 0; record < records; ++record) {
    if (!model::InFile(file, layout, record, *picture)) continue;
    const std::uint64_t place = model::Place(layout, record, *picture);
    model::StoreText(file, place, picture->bytes, directory + model::StoredText(file, place, picture->bytes));
  }
  return file;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  InputReader input(data, size);
  // Natively the backslashes belong to the file's name: the directory is
  // the work folder and a name of its own there, short enough for the file
  // name to be a name of Linux, with no folder separator or zero byte.
  std::string name = input.Piece().substr(0, 200);
  std::replace(name.begin(), name.end(), '/', '_');
  std::replace(name.begin(), name.end(), '\0', '_');
  const std::string directory = (WorkFolder() / name).string();
  const Bytes before(input.Rest().begin(), input.Rest().end());
  const std::string file = directory + kPrizeDatabaseFile;
  WriteWholeFile(file, before);

  UpdatePrizeDatabase(directory);

  const Bytes after = ReadWholeFile(file);
  const std::optional<model::Layout> layout = model::ReadLayout(before);
  Check(after == (layout ? AfterFivePasses(before, *layout, directory) : before),
        "only the picture fields within the file changed, each to the directory and its value");
  CloseAllDatabases();
  return 0;
}
