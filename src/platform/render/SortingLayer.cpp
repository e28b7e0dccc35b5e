/*
 * Maps sorting layer names to their numbers and back through one table, falling back to Default or
 * an empty string.
 */
#include "platform/render/SortingLayer.h"

#include <string>

#include "platform/core/Log.h"

namespace fv {

namespace {
// The position in this table is the layer number, so its order must match the header's constants.
constexpr const char* kNames[] = {"Background", "Default", "Foreground", "UI"};
}

int SortingLayer::FromName(std::string_view name) {
  for (int i = 0; i < static_cast<int>(std::size(kNames)); ++i)
    if (name == kNames[i]) return i;
  Log::WarnOnce("sorting-layer:" + std::string(name),
                "unknown sorting layer \"" + std::string(name) + "\", drawing on Default");
  return kDefault;
}

const char* SortingLayer::Name(int layer) {
  return layer >= 0 && layer < static_cast<int>(std::size(kNames)) ? kNames[layer] : "";
}

}  // namespace fv
