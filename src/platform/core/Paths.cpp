/*
 * Both folders are looked up afresh on each call: a non-empty environment variable wins over the
 * compiled-in path.
 */
#include "platform/core/Paths.h"

#include <cstdlib>

namespace fv {

std::string Paths::Root() {
  if (const char* env = std::getenv("FLINTVALE_ROOT"); env && *env) return env;
  return FLINTVALE_SOURCE_DIR;
}

std::string Paths::Build() {
  if (const char* env = std::getenv("FLINTVALE_BUILD_DIR"); env && *env) return env;
  return FLINTVALE_BINARY_DIR;
}

}  // namespace fv
