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
  // program has it open for writing or deleting. A link of that name is
  // held as the link, not followed, so its target's bytes never count.
  explicit HeldFile(const std::string& path);
  ~HeldFile();
  HeldFile(HeldFile&&) noexcept;
  HeldFile& operator=(HeldFile&&) noexcept;

  bool held() const;
  // Whether the file holds exactly these bytes, no more and no fewer.
  bool HoldsExactly(ByteView bytes) const;

  // The system's handle of the held file, for the platform's own reading.
  friend void* SystemHandle(const HeldFile& file);

 private:
  struct Handle;
  std::unique_ptr<Handle> handle_;
};

// The name of a missing file, taken for as long as the object lives: an
// empty folder of that name is made and held so that nobody can remove or
// rename it, and removed at the end. No other program can put a file of
// that name there meanwhile, and whoever looks for the file finds none. Not
// taken when anything of that name exists or the folder cannot be made.
class ReservedName {
 public:
  ReservedName();  // takes nothing
  explicit ReservedName(const std::string& path);
  ~ReservedName();
  ReservedName(ReservedName&&) noexcept;
  ReservedName& operator=(ReservedName&&) noexcept;

  bool taken() const;

 private:
  struct Handle;
  std::unique_ptr<Handle> handle_;
};
