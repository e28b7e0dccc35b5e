/*
 * Turns the text of an ads option into settings, and keeps one process-wide copy that holds the
 * struct's defaults until Set replaces it.
 */
#include "platform/ads/AdSettings.h"

#include <charconv>
#include <string_view>

namespace fv {
namespace {

AdSettings& Stored() {
  static AdSettings settings;
  return settings;
}

}  // namespace

std::optional<AdSettings> AdSettings::Parse(const std::string& mode, bool headless) {
  AdSettings s;
  s.virtualClock = headless;
  // Nobody sits at a headless run, so a simulated viewer does the watching.
  s.viewer = headless ? AdViewer::WatchToEnd : AdViewer::Person;
  if (mode.empty() || mode == "sim") return s;
  if (mode == "off") {
    s.advertisingOff = true;
    return s;
  }
  if (mode == "skip") {
    s.viewer = AdViewer::CloseEarly;
    return s;
  }
  if (mode.rfind("fail:", 0) != 0) return std::nullopt;
  const std::string_view count = std::string_view(mode).substr(5);
  int n = 0;
  // The number must use up the whole rest of the text: "fail:3" gives 3, while "fail:", "fail:3x",
  // "fail:-1" and a number too large for an int give nothing.
  auto [p, ec] = std::from_chars(count.data(), count.data() + count.size(), n);
  if (count.empty() || ec != std::errc() || p != count.data() + count.size() || n < 0)
    return std::nullopt;
  s.failFirstLoads = n;
  return s;
}

const AdSettings& AdSettings::Current() {
  return Stored();
}

void AdSettings::Set(const AdSettings& settings) {
  Stored() = settings;
}

}  // namespace fv
