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

std::optional<Json> JsonUtil::Parse(const std::string& text, const RecordBounds& bounds,
                                    std::string* leftOut) {
  // The scan is linear and never recursive, and what it keeps is small and shallow: the parse
  // after it can neither take long (a record of a million members) nor overflow the stack (a
  // text of nested brackets).
  const BoundedText scan = BoundedText::Scan(text, bounds);
  if (!scan.readable) {
    if (!leftOut) Warn(text, "not valid JSON");
    return std::nullopt;
  }
  if (!scan.problem.empty()) {
    if (!leftOut) {
      Warn(text, scan.problem.c_str());
      return std::nullopt;
    }
    *leftOut = scan.problem;
  }
  Json j = scan.problem.empty() ? Json::parse(text, nullptr, false)
                                : Json::parse(scan.Join(), nullptr, false);
  if (j.is_discarded()) {
    if (!leftOut) Warn(text, "not valid JSON");
    return std::nullopt;
  }
  return j;
}

}  // namespace fv
