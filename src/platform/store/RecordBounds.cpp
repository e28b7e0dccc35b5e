/*
 * Cuts a list or object into its top-level entries in one forward pass over the text, keeping
 * those within the given bounds, so that a full parse afterwards has little to chew on. Scan
 * drives the small scanners, which pass an index along and give kMalformed when the text breaks
 * off or makes no sense. Join puts the kept entries back into one text, and CheckRecordText has
 * the JSON library judge that text's grammar, which the scan checks only loosely. JsonWithinDepth
 * is separate: it streams the text through a depth counter.
 */
#include "platform/store/RecordBounds.h"

#include <fmt/format.h>

#include <algorithm>
#include <nlohmann/json.hpp>

namespace fv {
namespace {

constexpr size_t kMalformed = std::string_view::npos;

bool IsSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

size_t SkipSpace(std::string_view s, size_t i) {
  while (i < s.size() && IsSpace(s[i])) ++i;
  return i;
}

// `i` at an opening quote: the index past the closing one, and the string's length in bytes.
size_t ScanString(std::string_view s, size_t i, size_t* length) {
  // Length is counted in raw bytes with escapes unresolved, so "a\"b" counts 4 between its quotes.
  // Skipping the character after a backslash keeps an escaped quote from ending the string.
  for (size_t j = i + 1; j < s.size(); ++j) {
    if (s[j] == '\\') {
      ++j;
    } else if (s[j] == '"') {
      *length = j - i - 1;
      return j + 1;
    }
  }
  return kMalformed;
}

// What one entry reaches: its deepest nesting and its longest string. For [[1],"ab"] that is depth
// 2 and longest 2.
struct ValueStats {
  int depth = 0;
  size_t longest = 0;
};

// `i` at the first character of a value: the index past it. Brackets are counted, not matched
// by kind: the entry's own parse checks its grammar, within bounds this scan has established.
size_t ScanValue(std::string_view s, size_t i, ValueStats* stats) {
  int depth = 0;
  do {
    if (i >= s.size()) return kMalformed;
    const char c = s[i];
    if (c == '"') {
      size_t length = 0;
      i = ScanString(s, i, &length);
      if (i == kMalformed) return kMalformed;
      stats->longest = std::max(stats->longest, length);
    } else if (c == '[' || c == '{') {
      stats->depth = std::max(stats->depth, ++depth);
      ++i;
    } else if (c == ']' || c == '}') {
      // A closing bracket with nothing open means a value is missing, as after the comma in [1,].
      if (depth == 0) return kMalformed;
      --depth;
      ++i;
    } else if (depth > 0) {
      // Inside brackets, commas, colons, spaces and bare words are stepped over unchecked; strings
      // are still scanned whole, so a bracket within one is not counted.
      ++i;
    } else {
      // A number, true, false or null.
      const size_t start = i;
      while (i < s.size() && !IsSpace(s[i]) && s[i] != ',' && s[i] != ']' && s[i] != '}') ++i;
      if (i == start) return kMalformed;
    }
  } while (depth > 0);
  return i;
}

// Counts nesting and stops at the first level past the limit; keeps no value.
struct DepthCheck : nlohmann::json_sax<nlohmann::json> {
  explicit DepthCheck(int limit) : limit_(limit) {}
  bool null() override { return true; }
  bool boolean(bool) override { return true; }
  bool number_integer(number_integer_t) override { return true; }
  bool number_unsigned(number_unsigned_t) override { return true; }
  bool number_float(number_float_t, const string_t&) override { return true; }
  bool string(string_t&) override { return true; }
  bool binary(binary_t&) override { return true; }
  bool key(string_t&) override { return true; }
  // Returning false makes the parser stop at once. With a limit of 2, [[1]] passes and [[[1]]]
  // stops at its third bracket.
  bool start_object(std::size_t) override { return ++depth_ <= limit_; }
  bool end_object() override { return --depth_ >= 0; }
  bool start_array(std::size_t) override { return ++depth_ <= limit_; }
  bool end_array() override { return --depth_ >= 0; }
  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override {
    return false;
  }

 private:
  int limit_;
  int depth_ = 0;
};

}  // namespace

// False means either too deep or not valid JSON; the caller cannot tell which.
bool JsonWithinDepth(std::string_view text, int depth) {
  DepthCheck check(depth);
  return nlohmann::json::sax_parse(text, &check);
}

BoundedText BoundedText::Scan(std::string_view s, const RecordBounds& bounds) {
  BoundedText out;
  size_t i = SkipSpace(s, 0);
  // Only a list or an object can be cut into entries, so a bare number or null stays unreadable.
  if (i >= s.size() || (s[i] != '[' && s[i] != '{')) return out;
  out.isList = s[i] == '[';
  const char close = out.isList ? ']' : '}';
  i = SkipSpace(s, i + 1);
  bool closed = i < s.size() && s[i] == close;
  if (closed) ++i;
  while (!closed) {
    const size_t entryStart = i;
    ValueStats stats;
    if (!out.isList) {
      if (i >= s.size() || s[i] != '"') return out;
      // The key's length goes into longest first and ScanValue only raises it, so an overlong key
      // leaves its member out too.
      i = ScanString(s, i, &stats.longest);
      if (i == kMalformed) return out;
      i = SkipSpace(s, i);
      if (i >= s.size() || s[i] != ':') return out;
      i = SkipSpace(s, i + 1);
    }
    const size_t valueStart = i;
    i = ScanValue(s, i, &stats);
    if (i == kMalformed) return out;
    // The size is that of the value alone, without its key, while the extra 1 in the depth is the
    // outer bracket: in [[1]] the entry has depth 1 and counts as 2.
    const bool fits = i - valueStart <= bounds.entryBytes && 1 + stats.depth <= bounds.depth &&
                      stats.longest <= bounds.textLength;
    // Tested before the entry limit, so an entry that does not fit takes up no place. With a limit
    // of 2, [1,2] is kept whole, and only a third fitting entry sets cut.
    if (!fits) {
      ++out.leftOut;
    } else if (out.entries.size() == bounds.entries) {
      // Stops here: the rest of a runaway list is never read.
      out.cut = true;
      break;
    } else {
      out.entries.push_back(s.substr(entryStart, i - entryStart));
    }
    i = SkipSpace(s, i);
    if (i < s.size() && s[i] == ',') {
      i = SkipSpace(s, i + 1);
    } else if (i < s.size() && s[i] == close) {
      ++i;
      closed = true;
    } else {
      return out;
    }
  }
  // Text after the closing bracket makes it all unreadable. After a cut the end was never reached,
  // so there is nothing to check.
  if (closed && SkipSpace(s, i) != s.size()) return out;
  // Set only here, so each early return above leaves the result unreadable even if some entries
  // were already gathered.
  out.readable = true;
  std::vector<std::string> parts;
  if (out.cut)
    parts.push_back(fmt::format("holds more than {} {}; the first {} are kept", bounds.entries,
                                out.isList ? "entries" : "members", bounds.entries));
  if (out.leftOut)
    parts.push_back(fmt::format(
        "{} {} larger than {} bytes, nested deeper than {} levels or with a text longer than {} "
        "characters {} left out",
        out.leftOut,
        out.isList ? (out.leftOut == 1 ? "entry" : "entries")
                   : (out.leftOut == 1 ? "member" : "members"),
        bounds.entryBytes, bounds.depth, bounds.textLength, out.leftOut == 1 ? "is" : "are"));
  for (size_t p = 0; p < parts.size(); ++p) out.problem += (p ? "; " : "") + parts[p];
  return out;
}

// Spaces around the entries are gone, and with no entries the result is [] or {}.
std::string BoundedText::Join() const {
  std::string text(1, isList ? '[' : '{');
  for (size_t i = 0; i < entries.size(); ++i) {
    if (i) text += ',';
    text += entries[i];
  }
  text += isList ? ']' : '}';
  return text;
}

// Anything left out or cut is a refusal here, not a mending. The grammar check comes last and
// catches what the scan lets by, such as [tru] or [[1}].
std::optional<std::string> CheckRecordText(std::string_view text, const RecordBounds& bounds) {
  const BoundedText scan = BoundedText::Scan(text, bounds);
  if (!scan.readable) return std::string("is no record text");
  if (!scan.problem.empty()) return scan.problem;
  // Within bounds, so this parse is short and shallow.
  if (!nlohmann::json::accept(scan.Join())) return std::string("is not valid record text");
  return std::nullopt;
}

}  // namespace fv
