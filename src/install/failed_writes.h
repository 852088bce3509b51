#pragma once
// What a step of the installation reports: the writes that failed, each
// named, in the order they were made. The installation goes on whatever a
// step reports, so nothing in the program reads it; it says what happened to
// whoever asks (the tests).
#include <vector>

template <typename Write>
class FailedWrites {
 public:
  // Notes `write` when it did not succeed; returns whether it did.
  bool Note(Write write, bool succeeded) {
    if (!succeeded) failed_.push_back(write);
    return succeeded;
  }

  const std::vector<Write>& list() const { return failed_; }
  bool empty() const { return failed_.empty(); }

 private:
  std::vector<Write> failed_;
};
