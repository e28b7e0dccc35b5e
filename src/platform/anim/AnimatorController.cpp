/*
 * Turns a JSON document into a controller of parameters, states with clips, and transitions, and
 * answers the questions playback asks of it: does a condition hold, what is a curve's value, which
 * sprite shows at a time. Load looks in the cache, reads the file and hands it to Parse, which
 * goes through parameters, then states, then transitions, because each later part refers to names
 * from the earlier ones. A bad entry is generally reported and dropped or given a default while
 * the rest stays usable; without a single usable state there is no controller.
 */
#include "platform/anim/AnimatorController.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/core/Log.h"
#include "platform/core/Math.h"
#include "platform/core/Paths.h"
#include "platform/render/Sprite.h"

namespace fv {
namespace {

using json = nlohmann::json;

constexpr float kDefaultFrameRate = 12.0f;  // sprite frames a second

struct PropertyName {
  const char* name;
  AnimationCurve::Property property;
};
// The names a curve's "property" may have; the error for an unknown one lists them in this order.
// A new property also needs its case in the animator's ReadProperty and WriteProperty.
constexpr PropertyName kProperties[] = {
    {"position.x", AnimationCurve::Property::PositionX},
    {"position.y", AnimationCurve::Property::PositionY},
    {"position.z", AnimationCurve::Property::PositionZ},
    {"scale.x", AnimationCurve::Property::ScaleX},
    {"scale.y", AnimationCurve::Property::ScaleY},
    {"scale.z", AnimationCurve::Property::ScaleZ},
    {"rotation", AnimationCurve::Property::Rotation},
    {"alpha", AnimationCurve::Property::Alpha},
    {"active", AnimationCurve::Property::Active},
};

// Created on first use and keyed by the path given to Load. Failed loads are kept too, as null
// entries.
std::map<std::string, std::shared_ptr<const AnimatorController>>& Cache() {
  static std::map<std::string, std::shared_ptr<const AnimatorController>> cache;
  return cache;
}

// Collects problems as "file: field: what is wrong".
class Reporter {
 public:
  // Keeps a reference to the file name and a pointer to the list, so both must outlive the
  // reporter. With a null list the problems are dropped.
  Reporter(const std::string& file, std::vector<std::string>* out) : file_(file), out_(out) {}
  void operator()(const std::string& field, const std::string& problem) const {
    if (out_) out_->push_back(file_ + ": " + field + ": " + problem);
  }

 private:
  const std::string& file_;
  std::vector<std::string>* out_;
};

// Leaves *out alone when the value is not a number, but has already overwritten it when the number
// is not finite. Callers that carry on after a failure therefore set their default again.
bool ReadNumber(const json& v, float* out) {
  if (!v.is_number()) return false;
  *out = v.get<float>();
  return std::isfinite(*out);
}

// Curve values are numbers; `active` keys may also say true or false.
bool ReadValue(const json& v, float* out) {
  if (v.is_boolean()) {
    *out = v.get<bool>() ? 1.0f : 0.0f;
    return true;
  }
  return ReadNumber(v, out);
}

void ParseCurve(const json& c, const std::string& field, AnimationClip& clip,
                const Reporter& report) {
  if (!c.is_object()) return report(field, "a curve is an object with property and keys");
  AnimationCurve curve;
  if (c.contains("path")) {
    if (!c["path"].is_string()) return report(field + ".path", "must be a text");
    curve.path = c["path"].get<std::string>();
  }
  const std::string prop = c.value("property", std::string());
  auto it = std::find_if(std::begin(kProperties), std::end(kProperties),
                         [&](const PropertyName& p) { return prop == p.name; });
  if (it == std::end(kProperties)) {
    std::string known;
    for (const PropertyName& p : kProperties)
      known += (known.empty() ? "" : ", ") + std::string(p.name);
    return report(field + ".property", "unknown property '" + prop + "' (one of " + known + ")");
  }
  curve.property = it->property;
  if (!c.contains("keys") || !c["keys"].is_array() || c["keys"].empty())
    return report(field + ".keys", "needs at least one [time, value] pair");
  for (size_t i = 0; i < c["keys"].size(); ++i) {
    const json& k = c["keys"][i];
    float t = 0, v = 0;
    if (!k.is_array() || k.size() != 2 || !ReadNumber(k[0], &t) || t < 0 || !ReadValue(k[1], &v)) {
      report(field + ".keys[" + std::to_string(i) + "]", "must be [seconds >= 0, number]");
      continue;
    }
    curve.keys.emplace_back(t, v);
  }
  // A curve without keys must not reach the clip: ParseClip takes keys.back() of each curve to
  // work out the length.
  if (curve.keys.empty()) return;
  // Sample relies on ascending times. Being stable, the sort keeps the written order of keys at
  // the same time, which allows a jump: with [0,0], [1,0], [1,5], [2,5] the value is 0 just before
  // 1 and 5 from 1 on.
  std::stable_sort(curve.keys.begin(), curve.keys.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  clip.curves.push_back(std::move(curve));
}

// Reads a state's clip. The length defaults to what its frames, keys and events need.
void ParseClip(const json& s, const std::string& field, AnimationClip& clip,
               const Reporter& report) {
  if (s.contains("loop")) {
    if (s["loop"].is_boolean())
      clip.loop = s["loop"].get<bool>();
    else
      report(field + ".loop", "must be true or false");
  }
  clip.frameRate = kDefaultFrameRate;
  if (s.contains("frameRate") &&
      (!ReadNumber(s["frameRate"], &clip.frameRate) || clip.frameRate <= 0)) {
    report(field + ".frameRate", "must be a number of frames a second above 0");
    // The failed read may have left a zero, negative or infinite rate here, and the length below
    // divides by it.
    clip.frameRate = kDefaultFrameRate;
  }
  if (s.contains("sampleRate") &&
      (!ReadNumber(s["sampleRate"], &clip.sampleRate) || clip.sampleRate < 0)) {
    report(field + ".sampleRate", "must be a number of pictures a second, 0 for every frame");
    clip.sampleRate = 0;
  }
  if (s.contains("framesPath")) {
    if (s["framesPath"].is_string())
      clip.framesPath = s["framesPath"].get<std::string>();
    else
      report(field + ".framesPath", "must be a text");
  }
  if (s.contains("frames")) {
    if (!s["frames"].is_array()) {
      report(field + ".frames", "must be a list of sprite paths");
    } else {
      for (size_t i = 0; i < s["frames"].size(); ++i) {
        const json& f = s["frames"][i];
        if (f.is_string() && !f.get<std::string>().empty())
          clip.frames.push_back(f.get<std::string>());
        else
          report(field + ".frames[" + std::to_string(i) + "]",
                 "must be a sprite path under assets/");
      }
    }
  }
  if (s.contains("curves")) {
    if (!s["curves"].is_array())
      report(field + ".curves", "must be a list of curves");
    else
      for (size_t i = 0; i < s["curves"].size(); ++i)
        ParseCurve(s["curves"][i], field + ".curves[" + std::to_string(i) + "]", clip, report);
  }

  // Six frames at 12 a second need 0.5 seconds; a curve whose last key is at 0.8 raises that to
  // 0.8. A valid "length" then replaces the result, whether longer or shorter.
  float needed = clip.frames.empty() ? 0 : static_cast<float>(clip.frames.size()) / clip.frameRate;
  for (const AnimationCurve& c : clip.curves) needed = std::max(needed, c.keys.back().first);
  clip.length = needed;
  if (s.contains("length")) {
    float length = 0;
    if (!ReadNumber(s["length"], &length) || length < 0)
      report(field + ".length", "must be seconds >= 0");
    else
      clip.length = length;
  }

  // Events are read once the length is settled, because "end" takes it as its time and other times
  // are checked against it.
  if (s.contains("events")) {
    if (!s["events"].is_array()) return report(field + ".events", "must be a list of events");
    for (size_t i = 0; i < s["events"].size(); ++i) {
      const json& e = s["events"][i];
      const std::string ef = field + ".events[" + std::to_string(i) + "]";
      if (!e.is_object() || !e.contains("call") || !e["call"].is_string() ||
          e["call"].get<std::string>().empty()) {
        report(ef + ".call", "needs the name of the operation to call");
        continue;
      }
      AnimationEvent ev;
      ev.name = e["call"].get<std::string>();
      // Without a "time" the event sits at 0. The conditional makes a temporary, which the const
      // reference keeps alive.
      const json& t = e.contains("time") ? e["time"] : json(0);
      if (t.is_string() && t.get<std::string>() == "end") {
        ev.time = clip.length;
      } else if (!ReadNumber(t, &ev.time) || ev.time < 0 || ev.time > clip.length) {
        report(ef + ".time", "must be seconds within the clip (0.." +
                                 fmt::format("{:g}", clip.length) + ") or \"end\"");
        continue;
      }
      clip.events.push_back(ev);
    }
    // FireEvents calls events in list order, so they are sorted by time, and events at the same
    // time keep their written order.
    std::stable_sort(
        clip.events.begin(), clip.events.end(),
        [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
  }
}

// "isAction", "!isAction" or "count >= 2".
bool ParseCondition(const std::string& text, const std::map<std::string, AnimatorParameter>& params,
                    AnimatorCondition* out, std::string* problem) {
  // Words are split at white space, so "count >= 2" gives three, while "count>=2" is one word and
  // fails as an unknown parameter. `rest` catches a fourth word.
  std::istringstream in(text);
  std::string name, op, value, rest;
  in >> name >> op >> value >> rest;
  if (name.empty() || !rest.empty() || (!op.empty() && value.empty())) {
    *problem = "'" + text + "' should read NAME, !NAME or NAME OP VALUE";
    return false;
  }
  bool negate = false;
  if (op.empty() && name[0] == '!') {
    negate = true;
    name = name.substr(1);
  }
  auto p = params.find(name);
  if (p == params.end()) {
    *problem = "unknown parameter '" + name + "'";
    return false;
  }
  out->parameter = name;
  if (op.empty()) {
    if (p->second.type != AnimatorParameter::Type::Bool) {
      *problem = "'" + name + "' is an integer: compare it with a value";
      return false;
    }
    // A bare bool becomes a comparison with its stored number: "isAction" reads as == 1 and
    // "!isAction" as == 0, so Holds needs no case for bools.
    out->op = AnimatorCondition::Op::Equal;
    out->value = negate ? 0 : 1;
    return true;
  }
  static const std::map<std::string, AnimatorCondition::Op> ops = {
      {"==", AnimatorCondition::Op::Equal},        {"!=", AnimatorCondition::Op::NotEqual},
      {">", AnimatorCondition::Op::Greater},       {"<", AnimatorCondition::Op::Less},
      {">=", AnimatorCondition::Op::GreaterEqual}, {"<=", AnimatorCondition::Op::LessEqual}};
  auto o = ops.find(op);
  if (o == ops.end()) {
    *problem = "unknown comparison '" + op + "' (== != > < >= <=)";
    return false;
  }
  out->op = o->second;
  if (p->second.type == AnimatorParameter::Type::Bool) {
    if ((value != "true" && value != "false") ||
        (out->op != AnimatorCondition::Op::Equal && out->op != AnimatorCondition::Op::NotEqual)) {
      *problem = "'" + name + "' is a bool: compare it with == or != true or false";
      return false;
    }
    out->value = value == "true";
    return true;
  }
  try {
    size_t used = 0;
    out->value = std::stoi(value, &used);
    // stoi stops at the first character it cannot use: "2x" gives 2 with one of two characters
    // used. Throwing here sends it to the same handler as text without a number or a value out of
    // range.
    if (used != value.size()) throw std::invalid_argument(value);
  } catch (const std::exception&) {
    *problem = "'" + value + "' is not an integer";
    return false;
  }
  return true;
}

// *ok turns true just at the very end, so any early return drops the whole transition. Keeping one
// with a condition missing would let it fire when it should not.
void ParseTransition(const json& t, const std::string& field, AnimatorController& c,
                     AnimatorTransition& out, bool* ok, const Reporter& report) {
  *ok = false;
  if (!t.is_object()) return report(field, "a transition is an object with from, to and when");
  const std::string from = t.value("from", std::string());
  const std::string to = t.value("to", std::string());
  // -1 stands for any state but is also what FindState returns for an unknown name, so the check
  // below looks at the word as well. A state that is itself called "any" cannot be named here.
  out.from = from == "any" ? -1 : c.FindState(from);
  if (from != "any" && out.from < 0)
    return report(field + ".from", from.empty() ? "missing (a state name or \"any\")"
                                                : "no state named '" + from + "'");
  out.to = c.FindState(to);
  if (out.to < 0)
    return report(field + ".to", to.empty() ? "missing" : "no state named '" + to + "'");
  if (t.contains("when")) {
    const json& w = t["when"];
    if (!w.is_array()) return report(field + ".when", "must be a list of conditions");
    for (size_t i = 0; i < w.size(); ++i) {
      AnimatorCondition cond;
      std::string problem = "must be a text";
      if (!w[i].is_string() ||
          !ParseCondition(w[i].get<std::string>(), c.parameters(), &cond, &problem))
        return report(field + ".when[" + std::to_string(i) + "]", problem);
      out.conditions.push_back(cond);
    }
  }
  if (t.contains("exitTime") && (!ReadNumber(t["exitTime"], &out.exitTime) || out.exitTime < 0))
    return report(field + ".exitTime", "must be a fraction of the clip >= 0 (1 = its end)");
  // A negative exit time counts as none, here and in TryTransition.
  if (out.conditions.empty() && out.exitTime < 0)
    return report(field, "needs conditions (when) or an exit time, or it would fire every frame");
  if (t.contains("toSelf")) out.toSelf = t["toSelf"].is_boolean() && t["toSelf"].get<bool>();
  *ok = true;
}

}  // namespace

// Bools arrive as 0 or 1, so one integer comparison serves both parameter types.
bool AnimatorCondition::Holds(int actual) const {
  switch (op) {
    case Op::Equal:
      return actual == value;
    case Op::NotEqual:
      return actual != value;
    case Op::Greater:
      return actual > value;
    case Op::Less:
      return actual < value;
    case Op::GreaterEqual:
      return actual >= value;
    case Op::LessEqual:
      return actual <= value;
  }
  return false;
}

// Holds the first value before the first key and the last value after the last; in between it
// blends linearly. With keys (0, 0) and (2, 10), 0.5 seconds is a quarter of the span and gives
// 2.5.
float AnimationCurve::Sample(float seconds) const {
  if (keys.empty()) return 0;
  if (seconds <= keys.front().first) return keys.front().second;
  if (seconds >= keys.back().first) return keys.back().second;
  auto hi = std::upper_bound(keys.begin(), keys.end(), seconds,
                             [](float t, const auto& k) { return t < k.first; });
  // The returns above leave a time strictly between the first and last key, so `hi` is neither
  // begin nor end and has a key before it.
  auto lo = hi - 1;
  // On and off cannot be blended, so the earlier key's value holds until the next key.
  if (property == Property::Active) return lo->second;
  const float span = hi->first - lo->first;
  return span <= 0 ? hi->second
                   : LerpUnclamped(lo->second, hi->second, (seconds - lo->first) / span);
}

int AnimationClip::FrameAt(float seconds) const {
  if (frames.empty()) return -1;
  // The small addition absorbs float rounding: a time meant to start frame 3 that multiplies out
  // to 2.99999 still gives 3 instead of 2.
  const int i = static_cast<int>(std::floor(seconds * frameRate + 1e-4f));
  // At 0.5 seconds, six frames at 12 a second work out to index 6, which is held at 5. A clip
  // longer than its frames therefore stays on the last one.
  return std::clamp(i, 0, static_cast<int>(frames.size()) - 1);
}

// Loads a sprite the first time its frame is shown and keeps it with the clip, so animators
// sharing the controller share it too. `index` must be a valid frame, so the -1 of FrameAt for an
// empty list must not be passed on.
const std::shared_ptr<Sprite>& AnimationClip::FrameSprite(int index) const {
  if (sprites_.size() != frames.size()) sprites_.resize(frames.size());
  auto& s = sprites_.at(static_cast<size_t>(index));
  if (!s) s = Sprite::Load(frames[static_cast<size_t>(index)]);
  return s;
}

int AnimatorController::FindState(const std::string& name) const {
  for (size_t i = 0; i < states_.size(); ++i)
    if (states_[i].name == name) return static_cast<int>(i);
  return -1;
}

// Returns null when the top is not an object or no state is usable. Otherwise the controller is
// returned even if `errors` was filled, without the entries that were dropped.
std::shared_ptr<AnimatorController> AnimatorController::Parse(const json& doc,
                                                              const std::string& file,
                                                              std::vector<std::string>* errors) {
  const Reporter report(file, errors);
  if (!doc.is_object()) {
    report("(top)", "a controller is an object with parameters, default, states and transitions");
    return nullptr;
  }
  auto c = std::make_shared<AnimatorController>();
  c->file_ = file;

  if (doc.contains("parameters")) {
    if (!doc["parameters"].is_object())
      report("parameters", "must map names to false/true or integers");
    else
      for (const auto& [name, v] : doc["parameters"].items()) {
        AnimatorParameter p;
        if (v.is_boolean()) {
          p.type = AnimatorParameter::Type::Bool;
          p.defaultValue = v.get<bool>();
        } else if (v.is_number_integer()) {
          p.type = AnimatorParameter::Type::Int;
          p.defaultValue = v.get<int>();
        } else {
          // The parameter is left out, so a condition that names it is reported as unknown and its
          // transition dropped.
          report("parameters." + name, "the default value must be true, false or an integer");
          continue;
        }
        c->parameters_[name] = p;
      }
  }

  if (!doc.contains("states") || !doc["states"].is_object() || doc["states"].empty()) {
    report("states", "needs at least one state");
    return nullptr;
  }
  // This JSON type keeps object keys sorted, so state indices follow the names and not the order
  // in the file. The fallback to index 0 below thus picks the first usable state by name.
  for (const auto& [name, s] : doc["states"].items()) {
    const std::string field = "states." + name;
    if (!s.is_object()) {
      report(field, "a state is an object (its clip)");
      continue;
    }
    AnimatorState st;
    st.name = name;
    if (s.contains("speed") && (!ReadNumber(s["speed"], &st.speed) || st.speed < 0)) {
      report(field + ".speed", "must be a number >= 0");
      st.speed = 1;
    }
    ParseClip(s, field, st.clip, report);
    c->states_.push_back(std::move(st));
  }
  if (c->states_.empty()) return nullptr;

  const std::string def = doc.value("default", std::string());
  c->defaultState_ = c->FindState(def);
  if (c->defaultState_ < 0) {
    report("default",
           def.empty() ? "missing: name the state to start in" : "no state named '" + def + "'");
    c->defaultState_ = 0;
  }

  // Comes after the states because from and to are stored as indices into the finished list. The
  // written order is kept, since TryTransition takes the first that holds.
  if (doc.contains("transitions")) {
    if (!doc["transitions"].is_array())
      report("transitions", "must be a list");
    else
      for (size_t i = 0; i < doc["transitions"].size(); ++i) {
        AnimatorTransition t;
        bool ok = false;
        ParseTransition(doc["transitions"][i], "transitions[" + std::to_string(i) + "]", *c, t, &ok,
                        report);
        if (ok) c->transitions_.push_back(std::move(t));
      }
  }
  return c;
}

std::shared_ptr<const AnimatorController> AnimatorController::Load(const std::string& path) {
  auto& cache = Cache();
  // A null entry counts as found, so a file that failed is neither read nor logged again until
  // ClearCache.
  if (auto it = cache.find(path); it != cache.end()) return it->second;
  const std::string file = Paths::Content() + "/" + path;
  std::shared_ptr<const AnimatorController> result;
  std::ifstream in(file);
  if (!in) {
    Log::Error("{}: cannot read the animation controller", file);
  } else {
    json doc;
    try {
      doc = json::parse(in);
    } catch (const json::parse_error& e) {
      Log::Error("{}: not valid JSON: {}", file, e.what());
    }
    // After a parse error `doc` is still null, so Parse is skipped and the null result goes into
    // the cache.
    if (!doc.is_discarded() && !doc.is_null()) {
      std::vector<std::string> errors;
      result = Parse(doc, path, &errors);
      for (const std::string& e : errors) Log::Error("{}", e);
    }
  }
  cache[path] = result;
  return result;
}

// Animators hold their controller through a shared_ptr and go on playing it; the next Load of a
// path reads the file again.
void AnimatorController::ClearCache() {
  Cache().clear();
}

}  // namespace fv
