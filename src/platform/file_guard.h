#pragma once
// The owner of a C file: closed exactly once, on every path out of the scope
// that opened it. Move-only.
#include <cstdio>
#include <memory>

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;
