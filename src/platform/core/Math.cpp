/*
 * Turns a hex colour string into float channels, white for null, a missing # or a wrong length:
 * "#FF8000" gives 1, 128/255, 0 and alpha 1.
 */
#include "platform/core/Math.h"

#include <cstdlib>
#include <cstring>

namespace fv {

Color Color::FromHex(const char* hex) {
  if (hex == nullptr || hex[0] != '#') return {};
  const size_t len = std::strlen(hex + 1);
  if (len != 6 && len != 8) return {};
  auto channel = [&](int i) {
    char part[3] = {hex[1 + 2 * i], hex[2 + 2 * i], 0};
    return static_cast<float>(std::strtol(part, nullptr, 16)) / 255.0f;
  };
  return {channel(0), channel(1), channel(2), len == 8 ? channel(3) : 1.0f};
}

}  // namespace fv
