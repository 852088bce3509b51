#pragma once
// A file held open so that no other program can change, rename or delete it
// until the holder lets go. Implemented on Windows in platform/win.
#include <memory>
#include <string>

#include "platform/bytes.h"

class HeldFile {
 public:
  // Opens the file for reading, letting others read it too and nothing
  // else. Not held when it cannot be opened so: it is missing, or another
  // program has it open for writing or deleting.
  explicit HeldFile(const std::string& path);
  ~HeldFile();
  HeldFile(HeldFile&&) noexcept;
  HeldFile& operator=(HeldFile&&) noexcept;

  bool held() const;
  // Whether the file holds exactly these bytes, no more and no fewer.
  bool HoldsExactly(ByteView bytes) const;

 private:
  struct Handle;
  std::unique_ptr<Handle> handle_;
};
