#include "platform/time/Culture.h"

#ifndef FLINTVALE_WEB
#include <unicode/decimfmt.h>
#include <unicode/locid.h>
#include <unicode/smpdtfmt.h>
#include <unicode/timezone.h>
#include <unicode/unistr.h>
#endif

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "platform/core/Log.h"
#include "platform/time/CulturePattern.h"

namespace fv {
namespace {

constexpr const char* kDefaultCulture = "en-US";

// Year-first forms read in every culture: authored defaults such as "2020/1/1" are written
// this way and must parse whatever the device culture is.
constexpr const char* kInvariantDateTimePatterns[] = {"y/M/d H:mm:ss", "y-M-d H:mm:ss",
                                                      "y-M-d'T'H:mm:ss"};
constexpr const char* kInvariantDatePatterns[] = {"y/M/d", "y-M-d"};

#ifndef FLINTVALE_WEB

std::string ToUtf8(const icu::UnicodeString& s) {
  std::string out;
  s.toUTF8String(out);
  return out;
}

// Full years ("y" rather than "yy") and plain spaces instead of the no-break ones some
// cultures put before AM/PM, so stored texts are unambiguous and easy to type in scenarios.
icu::UnicodeString Normalize(const icu::UnicodeString& pattern) {
  icu::UnicodeString out;
  bool quoted = false;
  for (int32_t i = 0; i < pattern.length(); ++i) {
    char16_t c = pattern.charAt(i);
    if (c == u'\'') quoted = !quoted;
    if (!quoted && c == u'y') {
      while (i + 1 < pattern.length() && pattern.charAt(i + 1) == u'y') ++i;
    } else if (c == u'\u202F' || c == u'\u00A0') {
      c = u' ';
    }
    out.append(c);
  }
  return out;
}

std::unique_ptr<icu::SimpleDateFormat> MakeFormat(const icu::UnicodeString& pattern,
                                                  const icu::Locale& locale) {
  UErrorCode status = U_ZERO_ERROR;
  auto f = std::make_unique<icu::SimpleDateFormat>(pattern, locale, status);
  if (U_FAILURE(status)) return nullptr;
  // DateTime is already wall time: format it as if it were UTC so no zone shifts it again.
  f->adoptTimeZone(icu::TimeZone::createTimeZone("Etc/GMT"));
  f->setLenient(false);
  return f;
}

icu::UnicodeString PatternOf(icu::DateFormat* f) {
  icu::UnicodeString pattern;
  if (auto* simple = dynamic_cast<icu::SimpleDateFormat*>(f)) simple->toPattern(pattern);
  delete f;
  return pattern;
}

// Whether ICU has formats for the language of `locale`.
bool HasData(const icu::Locale& locale) {
  const char* language = locale.getLanguage();
  if (!language || !*language) return false;
  int32_t count = 0;
  const icu::Locale* available = icu::Locale::getAvailableLocales(count);
  for (int32_t i = 0; i < count; ++i)
    if (std::strcmp(available[i].getLanguage(), language) == 0) return true;
  return false;
}

struct CultureState {
  std::string name;
  std::unique_ptr<icu::SimpleDateFormat> general, shortDate, shortTime;
  std::vector<std::unique_ptr<icu::SimpleDateFormat>> invariantDateTime, invariantDate;
  std::unique_ptr<icu::DecimalFormat> oneDecimal;

  void Build(const std::string& tag) {
    name = tag;
    std::string bcp = tag;
    for (char& c : bcp)
      if (c == '_') c = '-';
    UErrorCode status = U_ZERO_ERROR;
    icu::Locale locale = icu::Locale::forLanguageTag(bcp, status);
    // One rule for every name without data ("xx" is well formed, but ICU knows no such
    // language and would quietly format it as its root culture).
    if (U_FAILURE(status) || locale.isBogus() || !HasData(locale)) {
      Log::Warn("unknown culture \"{}\"; using {}", tag, kDefaultCulture);
      name = kDefaultCulture;
      status = U_ZERO_ERROR;
      locale = icu::Locale::forLanguageTag(kDefaultCulture, status);
    }
    // Gregorian dates and ASCII digits in every culture (an Arabic phone would otherwise
    // write Hijri dates in Arabic-Indic digits).
    locale.setKeywordValue("calendar", "gregorian", status);
    locale.setKeywordValue("numbers", "latn", status);

    icu::UnicodeString datePattern =
        Normalize(PatternOf(icu::DateFormat::createDateInstance(icu::DateFormat::kShort, locale)));
    icu::UnicodeString timePattern =
        Normalize(PatternOf(icu::DateFormat::createTimeInstance(icu::DateFormat::kMedium, locale)));
    shortDate = MakeFormat(datePattern, locale);
    shortTime = MakeFormat(
        Normalize(PatternOf(icu::DateFormat::createTimeInstance(icu::DateFormat::kShort, locale))),
        locale);
    general = MakeFormat(datePattern + u" " + timePattern, locale);

    icu::Locale root("en_US_POSIX");
    invariantDateTime.clear();
    invariantDate.clear();
    for (const char* p : kInvariantDateTimePatterns)
      invariantDateTime.push_back(MakeFormat(icu::UnicodeString::fromUTF8(p), root));
    for (const char* p : kInvariantDatePatterns)
      invariantDate.push_back(MakeFormat(icu::UnicodeString::fromUTF8(p), root));

    status = U_ZERO_ERROR;
    oneDecimal.reset(dynamic_cast<icu::DecimalFormat*>(
        icu::NumberFormat::createInstance(locale, UNUM_DECIMAL, status)));
    if (oneDecimal) {
      oneDecimal->setGroupingUsed(false);
      oneDecimal->setMinimumFractionDigits(1);
      oneDecimal->setMaximumFractionDigits(1);
      oneDecimal->setRoundingMode(icu::DecimalFormat::kRoundHalfUp);
    }
  }
};

CultureState& State() {
  static CultureState state = [] {
    CultureState s;
    s.Build(kDefaultCulture);
    return s;
  }();
  return state;
}

std::string Format(icu::SimpleDateFormat* f, const DateTime& t) {
  if (!f) return t.ToIso();
  icu::UnicodeString out;
  f->format(static_cast<UDate>(t.Millis()), out);
  return ToUtf8(out);
}

// The whole text must be consumed: a trailing leftover means it was not this form.
std::optional<DateTime> ParseWith(icu::SimpleDateFormat* f, const icu::UnicodeString& text) {
  if (!f) return std::nullopt;
  icu::ParsePosition pos(0);
  UDate d = f->parse(text, pos);
  if (pos.getErrorIndex() >= 0 || pos.getIndex() != text.length()) return std::nullopt;
  return DateTime::FromMillis(static_cast<int64_t>(d));
}

std::optional<DateTime> ParseFirst(
    icu::SimpleDateFormat* cultureForm,
    const std::vector<std::unique_ptr<icu::SimpleDateFormat>>& fallbacks, const std::string& text) {
  icu::UnicodeString u = icu::UnicodeString::fromUTF8(text).trim();
  if (std::optional<DateTime> t = ParseWith(cultureForm, u)) return t;
  for (const auto& f : fallbacks)
    if (std::optional<DateTime> t = ParseWith(f.get(), u)) return t;
  return std::nullopt;
}

#else
// The browser build carries no ICU: the forms of the cultures the game ships are written out,
// and write what ICU writes on the desktop.
struct CultureState {
  std::string name;
  CulturePattern::Forms forms;
  CulturePattern::Forms invariant = *CulturePattern::ForCulture(kDefaultCulture);

  void Build(const std::string& tag) {
    name = tag;
    std::optional<CulturePattern::Forms> found = CulturePattern::ForCulture(tag);
    if (!found) {
      Log::Warn("unknown culture \"{}\"; using {}", tag, kDefaultCulture);
      found = CulturePattern::ForCulture(kDefaultCulture);
    }
    forms = *found;
  }
};

CultureState& State() {
  static CultureState state = [] {
    CultureState s;
    s.Build(kDefaultCulture);
    return s;
  }();
  return state;
}

template <size_t N>
std::optional<DateTime> ParseFirst(const std::string& cultureForm,
                                   const char* const (&fallbacks)[N], const std::string& text) {
  CultureState& s = State();
  if (std::optional<DateTime> t = CulturePattern::Parse(s.forms, cultureForm, text)) return t;
  for (const char* f : fallbacks)
    if (std::optional<DateTime> t = CulturePattern::Parse(s.invariant, f, text)) return t;
  return std::nullopt;
}

#endif
}  // namespace

void Culture::Set(const std::string& name) {
  State().Build(name.empty() ? kDefaultCulture : name);
}

const std::string& Culture::Name() {
  return State().name;
}

std::string Culture::FromEnvironment() {
  std::string value;
  for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* v = std::getenv(var);
    if (v && *v) {
      value = v;
      break;
    }
  }
  value = value.substr(0, value.find_first_of(".@"));
  if (value.empty() || value == "C" || value == "POSIX") return kDefaultCulture;
  for (char& c : value)
    if (c == '_') c = '-';
  return value;
}

std::vector<DateTime> Culture::ShortDateReadings(const std::string& text) {
  // The written-out forms are the ones ICU gives these cultures, so one reading serves both
  // builds.
  std::vector<DateTime> days;
  auto add = [&](const CulturePattern::Forms& forms, std::string_view pattern) {
    const std::optional<DateTime> day = CulturePattern::Parse(forms, pattern, text);
    if (day && std::find(days.begin(), days.end(), *day) == days.end()) days.push_back(*day);
  };
  for (const char* tag : CulturePattern::kShippedCultures)
    if (std::optional<CulturePattern::Forms> forms = CulturePattern::ForCulture(tag))
      add(*forms, forms->shortDate);
  const CulturePattern::Forms invariant = *CulturePattern::ForCulture(kDefaultCulture);
  for (const char* pattern : kInvariantDatePatterns) add(invariant, pattern);
  return days;
}

#ifndef FLINTVALE_WEB
std::string Culture::FormatGeneral(const DateTime& t) {
  return Format(State().general.get(), t);
}

std::optional<DateTime> Culture::ParseGeneral(const std::string& text) {
  CultureState& s = State();
  if (std::optional<DateTime> t = ParseFirst(s.general.get(), s.invariantDateTime, text)) return t;
  return ParseShortDate(text);
}

std::string Culture::FormatShortDate(const DateTime& t) {
  return Format(State().shortDate.get(), t);
}

std::string Culture::FormatShortTime(const DateTime& t) {
  return Format(State().shortTime.get(), t);
}

std::optional<DateTime> Culture::ParseShortDate(const std::string& text) {
  CultureState& s = State();
  return ParseFirst(s.shortDate.get(), s.invariantDate, text);
}

std::string Culture::FormatOneDecimal(double value) {
  CultureState& s = State();
  if (!s.oneDecimal) return fmt::format("{:.1f}", value);
  icu::UnicodeString out;
  s.oneDecimal->format(value, out);
  return ToUtf8(out);
}
#else
std::string Culture::FormatGeneral(const DateTime& t) {
  return CulturePattern::Format(State().forms, State().forms.general, t);
}

std::optional<DateTime> Culture::ParseGeneral(const std::string& text) {
  if (std::optional<DateTime> t =
          ParseFirst(State().forms.general, kInvariantDateTimePatterns, text))
    return t;
  return ParseShortDate(text);
}

std::string Culture::FormatShortDate(const DateTime& t) {
  return CulturePattern::Format(State().forms, State().forms.shortDate, t);
}

std::string Culture::FormatShortTime(const DateTime& t) {
  return CulturePattern::Format(State().forms, State().forms.shortTime, t);
}

std::optional<DateTime> Culture::ParseShortDate(const std::string& text) {
  return ParseFirst(State().forms.shortDate, kInvariantDatePatterns, text);
}

std::string Culture::FormatOneDecimal(double value) {
  std::string out = fmt::format("{:.1f}", value);
  for (char& c : out)
    if (c == '.') c = State().forms.decimal;
  return out;
}
#endif

}  // namespace fv
