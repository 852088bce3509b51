#pragma once
// The clock that the pause (platform/pause.h) reads: the system's
// millisecond tick count, unless a test has put a clock of its own in, to
// see the pause across the count's wrap past zero or to let it pass at once.
#include <cstdint>

namespace runtime {

using TickSource = std::uint32_t (*)();

// From now on the pause reads `source`; gives the source it read until now.
TickSource SetPauseTickSource(TickSource source);

}  // namespace runtime
