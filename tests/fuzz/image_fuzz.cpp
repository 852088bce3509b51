// Picture decoding on fuzzed PNG and JPEG files: a picture that decodes has
// a size the program shows (1 to 4096 pixels on a side), the channels of its
// format and exactly the pixel bytes its size gives.
#include <cstdint>
#include <optional>

#include "platform/image.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::optional<DecodedImage> image = DecodeImage(ByteView(data, size));
  if (!image) return 0;
  Check(image->width >= 1 && image->width <= 4096 && image->height >= 1 && image->height <= 4096,
        "1 to 4096 pixels on a side");
  const bool png = size > 0 && data[0] == 0x89;
  Check(image->channels == (png ? 4 : 3), "BGRA from a PNG, BGR from a JPEG");
  Check(image->pixels.size() == static_cast<std::size_t>(image->width) * image->height * image->channels,
        "rows of width times channels bytes, one for each line");
  return 0;
}
