#include "platform/time/Culture.h"

// The browser build carries no ICU and writes the shipped cultures' forms out (CulturePattern);
// that backend also builds natively for its tests, which hold it to what ICU gives.
#if defined(FLINTVALE_WEB) || defined(FLINTVALE_CULTURE_PATTERNS)
#define FLINTVALE_CULTURE_ICU 0
#else
#define FLINTVALE_CULTURE_ICU 1
#endif

#if FLINTVALE_CULTURE_ICU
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
#include <string_view>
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

constexpr const auto& kShippedCultures = CulturePattern::kShippedCultures;

// Which of a culture's forms a stored text is read in.
enum class Form { ShortDate, General };

#if FLINTVALE_CULTURE_ICU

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
    // Inside quotes a y is literal text and stays. Outside, the rest of the run is skipped and a
    // single y appended, so M/d/yy becomes M/d/y.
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
  // Strict parsing refuses a month 13 or 30 February instead of rolling it over. ParseFirst leans
  // on this: 2020/1/1 must fail as M/d/y, where 2020 would be the month, before y/M/d gets its
  // turn.
  f->setLenient(false);
  return f;
}

// Takes ownership of f and deletes it, so callers can pass a fresh ICU format straight in. Null,
// or a format that has no pattern, gives an empty string.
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
  // Without a usable pattern the ISO form is written rather than nothing.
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
  // For y/M/d, the text 2020/1/1 10:00 stops at index 8 of 14 and is refused, which keeps a date
  // form from silently dropping the time.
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

// One form of one culture, as the shared reading below asks it.
struct Reader {
  icu::SimpleDateFormat* format = nullptr;

  std::optional<DateTime> Exact(const icu::UnicodeString& text) const {
    return ParseExact(format, text);
  }
  std::optional<DateTime> Loose(const icu::UnicodeString& text) const {
    return ParseWith(format, text);
  }
};

icu::UnicodeString Prepared(const std::string& text) {
  return icu::UnicodeString::fromUTF8(text).trim();
}

icu::SimpleDateFormat* FormOf(const DateForms& forms, Form form) {
  return (form == Form::General ? forms.general : forms.shortDate).get();
}

Reader CurrentReader(Form form) {
  return {FormOf(State().dates, form)};
}

std::vector<Reader> ShippedReaders(Form form) {
  std::vector<Reader> out;
  for (const DateForms& forms : ShippedForms()) out.push_back({FormOf(forms, form)});
  return out;
}

std::vector<Reader> InvariantReaders(Form form) {
  std::vector<Reader> out;
  const CultureState& s = State();
  for (const auto& f : form == Form::General ? s.invariantDateTime : s.invariantDate)
    out.push_back({f.get()});
  return out;
}

std::string FormatIn(const DateForms& forms, const DateTime& day) {
  return Format(forms.shortDate.get(), day);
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
      // The name says whose forms are in use, as on the desktop: a save exported here names
      // the culture its dates were written in.
      Log::Warn("unknown culture \"{}\"; using {}", tag, kDefaultCulture);
      name = kDefaultCulture;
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

std::optional<DateTime> ParseExact(const CulturePattern::Forms& forms, std::string_view pattern,
                                   std::string_view text) {
  std::optional<DateTime> t = CulturePattern::Parse(forms, pattern, text);
  if (!t || CulturePattern::Format(forms, pattern, *t) != text) return std::nullopt;
  return t;
}

// One form of one culture, as the shared reading below asks it.
struct Reader {
  const CulturePattern::Forms* forms = nullptr;
  std::string_view pattern;

  std::optional<DateTime> Exact(std::string_view text) const {
    return ParseExact(*forms, pattern, text);
  }
  std::optional<DateTime> Loose(std::string_view text) const {
    return CulturePattern::Parse(*forms, pattern, text);
  }
};

std::string Prepared(std::string_view s) {
  while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  return std::string(s);
}

Reader ReaderOf(const CulturePattern::Forms& forms, Form form) {
  return {&forms, form == Form::General ? forms.general : forms.shortDate};
}

Reader CurrentReader(Form form) {
  return ReaderOf(State().forms, form);
}

std::vector<Reader> ShippedReaders(Form form) {
  std::vector<Reader> out;
  for (const CulturePattern::Forms& forms : ShippedForms()) out.push_back(ReaderOf(forms, form));
  return out;
}

std::vector<Reader> InvariantReaders(Form form) {
  std::vector<Reader> out;
  const CulturePattern::Forms& invariant = State().invariant;
  if (form == Form::General)
    for (const char* p : kInvariantDateTimePatterns) out.push_back({&invariant, p});
  else
    for (const char* p : kInvariantDatePatterns) out.push_back({&invariant, p});
  return out;
}

std::string FormatIn(const CulturePattern::Forms& forms, const DateTime& day) {
  return CulturePattern::Format(forms, forms.shortDate, day);
}

#endif

// The one rule for reading a stored date, whichever shipped culture wrote it (a phone's region
// format can change between the day a text is stored and the day it is read): `visit` gets
// every reading, best first, until it returns true. A text a culture writes exactly comes
// before a looser reading, the current culture before the shipped ones in their order, and the
// year-first forms last. The other cultures' forms are built only when the current culture's
// exact reading is not taken.
template <class Visit>
void VisitReadings(Form form, const std::string& raw, Visit&& visit) {
  const auto text = Prepared(raw);
  const Reader current = CurrentReader(form);
  if (std::optional<DateTime> t = current.Exact(text); t && visit(*t)) return;
  const std::vector<Reader> shipped = ShippedReaders(form);
  for (const Reader& r : shipped)
    if (std::optional<DateTime> t = r.Exact(text); t && visit(*t)) return;
  if (std::optional<DateTime> t = current.Loose(text); t && visit(*t)) return;
  for (const Reader& r : shipped)
    if (std::optional<DateTime> t = r.Loose(text); t && visit(*t)) return;
  for (const Reader& r : InvariantReaders(form))
    if (std::optional<DateTime> t = r.Loose(text); t && visit(*t)) return;
}

std::optional<DateTime> BestReading(Form form, const std::string& text) {
  std::optional<DateTime> best;
  VisitReadings(form, text, [&](const DateTime& t) {
    best = t;
    return true;
  });
  return best;
}

}  // namespace

// An empty name means the default culture. References from Name stay valid, but their text changes
// here.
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
  std::vector<DateTime> days;
  VisitReadings(Form::ShortDate, text, [&](const DateTime& day) {
    if (std::find(days.begin(), days.end(), day) == days.end()) days.push_back(day);
    return false;
  });
  return days;
}

std::vector<std::string> Culture::ShortDateTexts(const DateTime& day) {
  std::vector<std::string> texts = {FormatShortDate(day)};
  for (const auto& forms : ShippedForms()) {
    std::string text = FormatIn(forms, day);
    if (std::find(texts.begin(), texts.end(), text) == texts.end()) texts.push_back(text);
  }
  return texts;
}

std::optional<DateTime> Culture::ParseGeneral(const std::string& text) {
  if (std::optional<DateTime> t = BestReading(Form::General, text)) return t;
  return ParseShortDate(text);
}

std::optional<DateTime> Culture::ParseShortDate(const std::string& text) {
  return BestReading(Form::ShortDate, text);
}

#if FLINTVALE_CULTURE_ICU
std::string Culture::FormatGeneral(const DateTime& t) {
  return Format(State().dates.general.get(), t);
}

std::string Culture::FormatShortDate(const DateTime& t) {
  return Format(State().dates.shortDate.get(), t);
}

std::string Culture::FormatShortTime(const DateTime& t) {
  return Format(State().dates.shortTime.get(), t);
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

std::string Culture::FormatShortDate(const DateTime& t) {
  return CulturePattern::Format(State().forms, State().forms.shortDate, t);
}

std::string Culture::FormatShortTime(const DateTime& t) {
  return CulturePattern::Format(State().forms, State().forms.shortTime, t);
}

std::string Culture::FormatOneDecimal(double value) {
  return CulturePattern::FormatOneDecimal(State().forms, value);
}
#endif

}  // namespace fv
