// The prize database step on a fuzzed database file and installation
// directory. Afterwards the file has its size, and it is either as it was
// (a file that does not open as a database) or exactly what the five passes
// make of it: each picture field of the first five records that lies within
// the file holds the directory followed by its value before. The step's
// report names exactly the writes that did not happen.
//
// Input: the directory as a piece, then the file.
#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "install/database_step.h"
#include "install/product_layout.h"
#include "tests/fuzz/database_model.h"
#include "tests/fuzz/fuzz_support.h"
#include "tests/fuzz/open_databases.h"

namespace {

struct Outcome {
  Bytes file;
  std::vector<PrizeDatabaseWrite> failed;
};

// The five passes over a file that opens, worked out from the layout.
Outcome FivePasses(Bytes file, const model::Layout& layout, const std::string& directory) {
  const model::Field* picture = model::Find(layout, kPrizePictureField);
  // A missing field gives no value, and that ends the step.
  if (!picture) return {file, {{1}}};
  std::vector<PrizeDatabaseWrite> failed;
  for (int pass = 1; pass <= kPrizeRecordPasses; ++pass) {
    const std::int64_t record = pass - 1;
    const bool held = record < model::RecordCount(file) && model::InFile(file, layout, record, *picture);
    // Past the last record, and outside the file, every field reads as the
    // empty text; in the file a field of another kind gives no text, and
    // that ends the step.
    if (held && picture->type != model::kTextType) {
      failed.push_back({pass});
      break;
    }
    if (!held) {
      failed.push_back({pass});
      continue;
    }
    const std::uint64_t place = model::Place(layout, record, *picture);
    model::StoreText(file, place, picture->bytes, directory + model::StoredText(file, place, picture->bytes));
  }
  return {file, failed};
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
  const std::string file = directory + kPrizeDatabaseFile.c_str();
  WriteWholeFile(file, before);

  const FailedWrites<PrizeDatabaseWrite> report = UpdatePrizeDatabase(directory);

  const std::optional<model::Layout> layout = model::ReadLayout(before);
  const Outcome expected = layout ? FivePasses(before, *layout, directory) : Outcome{before, {kPrizeDatabaseOpen}};
  Check(ReadWholeFile(file) == expected.file,
        "only the picture fields within the file changed, each to the directory and its value");
  Check(report.list() == expected.failed, "the report names the writes that did not happen");
  CloseAllDatabases();
  return 0;
}
