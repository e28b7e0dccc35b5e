#include "platform/time/Culture.h"

#ifndef FLINTVALE_WEB
#include <unicode/decimfmt.h>
#include <unicode/locid.h>
#include <unicode/smpdtfmt.h>
#include <unicode/timezone.h>
#include <unicode/unistr.h>
#endif

#include <algorithm>
#include <array>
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

constexpr std::array<const char*, 6> kShippedCultures = {"en-US", "pt-BR", "zh-CN",
                                                         "ar-SA", "id-ID", "zh-TW"};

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

// Gregorian dates and ASCII digits in every culture (an Arabic phone would otherwise write Hijri
// dates in Arabic-Indic digits). A name without data falls back to the default culture.
icu::Locale LocaleOf(const std::string& tag, std::string* name) {
  *name = tag;
  std::string bcp = tag;
  for (char& c : bcp)
    if (c == '_') c = '-';
  UErrorCode status = U_ZERO_ERROR;
  icu::Locale locale = icu::Locale::forLanguageTag(bcp, status);
  // One rule for every name without data ("xx" is well formed, but ICU knows no such
  // language and would quietly format it as its root culture).
  if (U_FAILURE(status) || locale.isBogus() || !HasData(locale)) {
    Log::Warn("unknown culture \"{}\"; using {}", tag, kDefaultCulture);
    *name = kDefaultCulture;
    status = U_ZERO_ERROR;
    locale = icu::Locale::forLanguageTag(kDefaultCulture, status);
  }
  locale.setKeywordValue("calendar", "gregorian", status);
  locale.setKeywordValue("numbers", "latn", status);
  return locale;
}

// The date forms of one culture.
struct DateForms {
  std::unique_ptr<icu::SimpleDateFormat> general, shortDate, shortTime;

  void Build(const icu::Locale& locale) {
    icu::UnicodeString datePattern =
        Normalize(PatternOf(icu::DateFormat::createDateInstance(icu::DateFormat::kShort, locale)));
    icu::UnicodeString timePattern =
        Normalize(PatternOf(icu::DateFormat::createTimeInstance(icu::DateFormat::kMedium, locale)));
    shortDate = MakeFormat(datePattern, locale);
    shortTime = MakeFormat(
        Normalize(PatternOf(icu::DateFormat::createTimeInstance(icu::DateFormat::kShort, locale))),
        locale);
    general = MakeFormat(datePattern + u" " + timePattern, locale);
  }
};

struct CultureState {
  std::string name;
  DateForms dates;
  std::vector<std::unique_ptr<icu::SimpleDateFormat>> invariantDateTime, invariantDate;
  std::unique_ptr<icu::DecimalFormat> oneDecimal;

  void Build(const std::string& tag) {
    const icu::Locale locale = LocaleOf(tag, &name);
    dates.Build(locale);

    icu::Locale root("en_US_POSIX");
    invariantDateTime.clear();
    invariantDate.clear();
    for (const char* p : kInvariantDateTimePatterns)
      invariantDateTime.push_back(MakeFormat(icu::UnicodeString::fromUTF8(p), root));
    for (const char* p : kInvariantDatePatterns)
      invariantDate.push_back(MakeFormat(icu::UnicodeString::fromUTF8(p), root));

    UErrorCode status = U_ZERO_ERROR;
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

// Built on the first text the current culture does not read: most starts never need them.
const std::vector<DateForms>& ShippedForms() {
  static const std::vector<DateForms> forms = [] {
    std::vector<DateForms> out(kShippedCultures.size());
    for (size_t i = 0; i < kShippedCultures.size(); ++i) {
      std::string name;
      out[i].Build(LocaleOf(kShippedCultures[i], &name));
    }
    return out;
  }();
  return forms;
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

// A reading of `text` in `f` that `f` would write back letter for letter.
std::optional<DateTime> ParseExact(icu::SimpleDateFormat* f, const icu::UnicodeString& text) {
  std::optional<DateTime> t = ParseWith(f, text);
  if (!t) return std::nullopt;
  icu::UnicodeString back;
  f->format(static_cast<UDate>(t->Millis()), back);
  return back == text ? t : std::nullopt;
}

// `form` picks the general or the short-date form of a culture.
std::optional<DateTime> ParseAny(
    std::unique_ptr<icu::SimpleDateFormat> DateForms::*form,
    const std::vector<std::unique_ptr<icu::SimpleDateFormat>>& invariant, const std::string& text) {
  const icu::UnicodeString u = icu::UnicodeString::fromUTF8(text).trim();
  icu::SimpleDateFormat* current = (State().dates.*form).get();
  if (std::optional<DateTime> t = ParseExact(current, u)) return t;
  for (const DateForms& other : ShippedForms())
    if (std::optional<DateTime> t = ParseExact((other.*form).get(), u)) return t;
  if (std::optional<DateTime> t = ParseWith(current, u)) return t;
  for (const DateForms& other : ShippedForms())
    if (std::optional<DateTime> t = ParseWith((other.*form).get(), u)) return t;
  for (const auto& f : invariant)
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

const std::vector<CulturePattern::Forms>& ShippedForms() {
  static const std::vector<CulturePattern::Forms> forms = [] {
    std::vector<CulturePattern::Forms> out;
    for (const char* tag : kShippedCultures) out.push_back(*CulturePattern::ForCulture(tag));
    return out;
  }();
  return forms;
}

std::string_view Trimmed(std::string_view s) {
  while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  return s;
}

std::optional<DateTime> ParseExact(const CulturePattern::Forms& forms, const std::string& pattern,
                                   std::string_view text) {
  std::optional<DateTime> t = CulturePattern::Parse(forms, pattern, text);
  if (!t || CulturePattern::Format(forms, pattern, *t) != text) return std::nullopt;
  return t;
}

// `form` picks the general or the short-date pattern of a culture; see the desktop's ParseAny.
template <size_t N>
std::optional<DateTime> ParseAny(std::string CulturePattern::Forms::*form,
                                 const char* const (&invariant)[N], const std::string& raw) {
  const std::string_view text = Trimmed(raw);
  const CulturePattern::Forms& current = State().forms;
  if (std::optional<DateTime> t = ParseExact(current, current.*form, text)) return t;
  for (const CulturePattern::Forms& other : ShippedForms())
    if (std::optional<DateTime> t = ParseExact(other, other.*form, text)) return t;
  if (std::optional<DateTime> t = CulturePattern::Parse(current, current.*form, text)) return t;
  for (const CulturePattern::Forms& other : ShippedForms())
    if (std::optional<DateTime> t = CulturePattern::Parse(other, other.*form, text)) return t;
  for (const char* f : invariant)
    if (std::optional<DateTime> t = CulturePattern::Parse(State().invariant, f, text)) return t;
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

const std::vector<std::string>& Culture::Shipped() {
  static const std::vector<std::string> tags(kShippedCultures.begin(), kShippedCultures.end());
  return tags;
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
  return Format(State().dates.general.get(), t);
}

std::optional<DateTime> Culture::ParseGeneral(const std::string& text) {
  if (std::optional<DateTime> t = ParseAny(&DateForms::general, State().invariantDateTime, text))
    return t;
  return ParseShortDate(text);
}

std::string Culture::FormatShortDate(const DateTime& t) {
  return Format(State().dates.shortDate.get(), t);
}

std::string Culture::FormatShortTime(const DateTime& t) {
  return Format(State().dates.shortTime.get(), t);
}

std::optional<DateTime> Culture::ParseShortDate(const std::string& text) {
  return ParseAny(&DateForms::shortDate, State().invariantDate, text);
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
          ParseAny(&CulturePattern::Forms::general, kInvariantDateTimePatterns, text))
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
  return ParseAny(&CulturePattern::Forms::shortDate, kInvariantDatePatterns, text);
}

std::string Culture::FormatOneDecimal(double value) {
  std::string out = fmt::format("{:.1f}", value);
  for (char& c : out)
    if (c == '.') c = State().forms.decimal;
  return out;
}
#endif

}  // namespace fv
