#pragma once
// Record text: how game records and lists of them are written into the store and read back.

#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/store/RecordBounds.h"

namespace fv {

// JSON whose objects keep their members in insertion order, so a record's text lists its
// fields in declaration order.
using Json = nlohmann::ordered_json;

// Thrown inside record readers when the text has the wrong shape; JsonUtil turns it into a
// warning and no value.
struct JsonShapeError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Internal: applies a macro to every argument (C++20 __VA_OPT__ recursion, up to 256 fields).
#define FV_JSON_PARENS ()
#define FV_JSON_EXPAND(...) \
  FV_JSON_EXPAND4(FV_JSON_EXPAND4(FV_JSON_EXPAND4(FV_JSON_EXPAND4(__VA_ARGS__))))
#define FV_JSON_EXPAND4(...) \
  FV_JSON_EXPAND3(FV_JSON_EXPAND3(FV_JSON_EXPAND3(FV_JSON_EXPAND3(__VA_ARGS__))))
#define FV_JSON_EXPAND3(...) \
  FV_JSON_EXPAND2(FV_JSON_EXPAND2(FV_JSON_EXPAND2(FV_JSON_EXPAND2(__VA_ARGS__))))
#define FV_JSON_EXPAND2(...) \
  FV_JSON_EXPAND1(FV_JSON_EXPAND1(FV_JSON_EXPAND1(FV_JSON_EXPAND1(__VA_ARGS__))))
#define FV_JSON_EXPAND1(...) __VA_ARGS__
#define FV_JSON_FOR_EACH(macro, ...) \
  __VA_OPT__(FV_JSON_EXPAND(FV_JSON_FOR_EACH_HELPER(macro, __VA_ARGS__)))
#define FV_JSON_FOR_EACH_HELPER(macro, a1, ...) \
  macro(a1) __VA_OPT__(FV_JSON_FOR_EACH_AGAIN FV_JSON_PARENS(macro, __VA_ARGS__))
#define FV_JSON_FOR_EACH_AGAIN() FV_JSON_FOR_EACH_HELPER
#define FV_JSON_WRITE_FIELD(f) fv_j[#f] = fv_v.f;
#define FV_JSON_READ_FIELD(f) \
  if (auto fv_it = fv_j.find(#f); fv_it != fv_j.end()) fv_it->get_to(fv_v.f);

// Declares the record text of `Type`: its listed fields, in that order. Use it in the record's
// namespace, after the struct: FV_RECORD(GetItem, itemName, getCount). Reading fills only the
// fields the text has, so reading over an authored record keeps what the text leaves out.
#define FV_RECORD(Type, ...)                                                           \
  inline void to_json(::fv::Json& fv_j, const Type& fv_v) {                            \
    fv_j = ::fv::Json::object();                                                       \
    FV_JSON_FOR_EACH(FV_JSON_WRITE_FIELD, __VA_ARGS__)                                 \
  }                                                                                    \
  inline void from_json(const ::fv::Json& fv_j, Type& fv_v) {                          \
    if (!fv_j.is_object()) throw ::fv::JsonShapeError(#Type " text is not an object"); \
    FV_JSON_FOR_EACH(FV_JSON_READ_FIELD, __VA_ARGS__)                                  \
  }

// Converts records and lists of records to and from their stored text.
class JsonUtil {
 public:
  // The wrapper a list travels in: lists are written as the "data" member of this record
  // with the wrapper cut away, and read back by wrapping the text again.
  template <class T>
  struct Pack {
    std::vector<T> data;
    friend void to_json(Json& j, const Pack& p) {
      j = Json::object();
      j["data"] = p.data;
    }
    friend void from_json(const Json& j, Pack& p) {
      if (!j.is_object()) throw JsonShapeError("list wrapper is not an object");
      if (auto it = j.find("data"); it != j.end()) it->get_to(p.data);
    }
  };

  // Record text of `obj`; a list gives its bare array text (`[]` when empty).
  template <class T>
  static std::string ToJson(const T& obj) {
    if constexpr (IsVector<T>::value) {
      Json j = Pack<typename T::value_type>{obj};
      std::string text = Dump(j);
      return text.substr(kPackPrefix, text.size() - kPackPrefix - 1);
    } else {
      return Dump(Json(obj));
    }
  }
  // A null record is written as "null".
  template <class T>
  static std::string ToJson(const T* obj) {
    return obj ? ToJson(*obj) : std::string(kNull);
  }
  template <class T>
  static std::string ToJson(const std::optional<T>& obj) {
    return obj ? ToJson(*obj) : std::string(kNull);
  }

  // Reads record or list text. "null" and text that is not a `T` (bad JSON, members of the
  // wrong type, more than RecordBounds::Any() holds) give nothing; the latter also log a
  // warning instead of failing the caller.
  template <class T>
  static std::optional<T> FromJson(const std::string& text) {
    T value{};
    if (!Read(text, value, RecordBounds::Any(), nullptr)) return std::nullopt;
    return value;
  }
  // As above, with the caller's value for text that cannot be read.
  template <class T>
  static T FromJson(const std::string& text, T def) {
    std::optional<T> v = FromJson<T>(text);
    return v ? std::move(*v) : std::move(def);
  }
  // Reads record text over `record`: members in the text replace fields, absent ones stay.
  // Gives false (and leaves `record` untouched) when the text cannot be read.
  template <class T>
  static bool Overlay(const std::string& text, T& record) {
    T copy = record;
    if (!Read(text, copy, RecordBounds::Any(), nullptr)) return false;
    record = std::move(copy);
    return true;
  }

  // What a read held to bounds gives: the value made of what fitted (nothing when the text is
  // no `T` at all), and what was left out to make it fit (empty when it all fitted).
  template <class T>
  struct Bounded {
    std::optional<T> value;
    std::string leftOut;
    bool mended() const { return value && !leftOut.empty(); }
  };
  // Reads record or list text within `bounds`: a list past its entries keeps the first ones,
  // entries (or a record's members) too large or too deeply nested are left out, and the rest
  // reads as FromJson and Overlay read, without a warning (the caller names the key in its own).
  // `base` is what a record is laid over.
  template <class T>
  static Bounded<T> ReadWithin(const std::string& text, const RecordBounds& bounds, T base = {}) {
    Bounded<T> out;
    std::string leftOut;
    if (Read(text, base, bounds, &leftOut)) {
      out.value = std::move(base);
      out.leftOut = std::move(leftOut);
    }
    return out;
  }

 private:
  static constexpr size_t kPackPrefix = 8;  // length of {"data":
  static constexpr const char* kNull = "null";

  template <class T>
  struct IsVector : std::false_type {};
  template <class T, class A>
  struct IsVector<std::vector<T, A>> : std::true_type {};

  static std::string Dump(const Json& j);
  static void Warn(const std::string& text, const char* reason);
  // Parses the part of `text` within `bounds`. With `leftOut`, what did not fit is described
  // there and the rest is read; without, text that does not fit is refused with a warning.
  static std::optional<Json> Parse(const std::string& text, const RecordBounds& bounds,
                                   std::string* leftOut);

  template <class T>
  static bool Read(const std::string& text, T& value, const RecordBounds& bounds,
                   std::string* leftOut) {
    if (text == kNull) return false;
    try {
      std::optional<Json> j = Parse(text, bounds, leftOut);
      if (!j) return false;
      if constexpr (IsVector<T>::value) {
        // The list arrives in its wrapper, as the wrapper wrote it.
        Json packed = Json::object();
        packed["data"] = std::move(*j);
        Pack<typename T::value_type> pack;
        packed.get_to(pack);
        value = std::move(pack.data);
      } else {
        j->get_to(value);
      }
      return true;
    } catch (const std::exception& e) {
      if (!leftOut) Warn(text, e.what());
      return false;
    }
  }
};

}  // namespace fv
