// Prints the bytes of the program's texts that the fuzz targets use, one
// line each. Built by GCC (with -fexec-charset=GBK) and by clang (from the
// copies with escaped literals); the two must print the same.
#include <cstdio>
#include <string_view>

#include "install/database_step.h"
#include "install/product_layout.h"

namespace {

void Print(const char* name, std::string_view text) {
  std::printf("%s", name);
  for (unsigned char byte : text) std::printf(" %02X", byte);
  std::printf("\n");
}

}  // namespace

int main() {
  Print("kPrizeDatabaseFile", kPrizeDatabaseFile);
  Print("kPrizeDatabaseAlias", kPrizeDatabaseAlias);
  Print("kPrizePictureField", kPrizePictureField);
  return 0;
}
