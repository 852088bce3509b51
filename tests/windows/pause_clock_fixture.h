#pragma once
// A clock of the test's own for the pause: it starts at a given tick count
// and moves on by a fixed step at every read. It is put in for the life of
// the object; the clock before it comes back at the end.
#include <cstdint>

#include "platform/win/pause_clock.h"

class PauseClock {
 public:
  PauseClock(std::uint32_t start, std::uint32_t step) {
    Now() = start;
    Step() = step;
    previous_ = runtime::SetPauseTickSource(Read);
  }
  PauseClock(const PauseClock&) = delete;
  PauseClock& operator=(const PauseClock&) = delete;
  ~PauseClock() { runtime::SetPauseTickSource(previous_); }

  // The tick count that the pause read last.
  static std::uint32_t LastRead() { return Last(); }

 private:
  static std::uint32_t& Now() {
    static std::uint32_t now = 0;
    return now;
  }
  static std::uint32_t& Step() {
    static std::uint32_t step = 0;
    return step;
  }
  static std::uint32_t& Last() {
    static std::uint32_t last = 0;
    return last;
  }
  static std::uint32_t Read() {
    Last() = Now();
    Now() += Step();
    return Last();
  }

  runtime::TickSource previous_;
};
