// The handler that the C++ runtime calls when an exception is not caught.
// Its own one writes the exception's type to the standard error, which a
// windowed program does not have, and brings in a name demangler of some
// 46 KB for it; linked into the program, this one takes its place.
#include <cstdlib>

namespace __gnu_cxx {

void __verbose_terminate_handler() { std::abort(); }

}  // namespace __gnu_cxx
