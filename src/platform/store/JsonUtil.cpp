#include "platform/store/JsonUtil.h"

#include "platform/core/Log.h"

namespace fv {

std::string JsonUtil::Dump(const Json& j) {
  // A name with broken UTF-8 must not stop a save: replace the bad bytes instead of throwing.
  return j.dump(-1, ' ', false, Json::error_handler_t::replace);
}

void JsonUtil::Warn(const std::string& text, const char* reason) {
  Log::Warn("cannot read the stored text {}: {}", Log::Excerpt(text), reason);
}

std::optional<Json> JsonUtil::Parse(const std::string& text) {
  Json j = Json::parse(text, nullptr, false);
  if (j.is_discarded()) {
    Warn(text, "not valid JSON");
    return std::nullopt;
  }
  return j;
}

}  // namespace fv
