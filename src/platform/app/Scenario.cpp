/*
 * Turns the text of a scenario into a list of commands, with its header settings, and refuses the
 * whole script at the first bad line. Load checks and reads a file and passes the text to Parse,
 * which walks it line by line. Each line goes through Tokenize for its words and then ParseLine,
 * which picks the command by the first word and checks its arguments. Nothing is run here. The
 * lower functions report a problem without its place, and Parse puts the line number in front.
 * QuoteScenarioText goes the other way and writes a text so that Tokenize reads it back.
 */
#include "platform/app/Scenario.h"

#include <fmt/format.h>

#include <cctype>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/ads/AdSettings.h"
#include "platform/app/CommandLine.h"
#include "platform/core/FloatChars.h"
#include "platform/core/Input.h"

namespace fv {
namespace {

// `quoted` survives the split because it changes the meaning: set K 5 stores an integer, set K "5"
// a text.
struct Token {
  std::string text;
  bool quoted = false;
  size_t begin = 0;  // offset of the token in its line, for "rest of the line" arguments
};

// Splits a line into words and "quoted texts" (\" and \\ escape inside quotes). A '#' that
// starts a word ends the line, so comments may follow a command.
bool Tokenize(std::string_view line, std::vector<Token>& out, std::string* error) {
  size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && std::isspace(static_cast<unsigned char>(line[i]))) ++i;
    // Tested only where a word begins, so the '#' in a#b stays part of the word.
    if (i >= line.size() || line[i] == '#') break;
    Token t;
    t.begin = i;
    if (line[i] == '"') {
      t.quoted = true;
      ++i;
      bool closed = false;
      while (i < line.size()) {
        const char c = line[i++];
        if (c == '"') {
          closed = true;
          break;
        }
        // \n becomes a line break and any other escaped character stands for itself. A backslash
        // that ends the line is kept as it is, and the text is then refused as not closed.
        if (c == '\\' && i < line.size()) {
          const char e = line[i++];
          t.text += e == 'n' ? '\n' : e;
        } else {
          t.text += c;
        }
      }
      if (!closed) {
        *error = "a quoted text is not closed; end it with \"";
        return false;
      }
      // Without this, "a"b would quietly become two arguments.
      if (i < line.size() && !std::isspace(static_cast<unsigned char>(line[i]))) {
        *error = "put a space after the closing quote";
        return false;
      }
    } else {
      // A quote inside an unquoted word is an ordinary character: ab"c is one word of four
      // characters.
      while (i < line.size() && !std::isspace(static_cast<unsigned char>(line[i])))
        t.text += line[i++];
    }
    out.push_back(std::move(t));
  }
  return true;
}

// from_chars takes no leading '+', so it is dropped first. The whole text must be used up, which
// refuses 12x, and a value out of range such as 2147483648 fails as well.
bool ParseInt32(std::string_view s, int32_t* out) {
  if (!s.empty() && s.front() == '+') s.remove_prefix(1);
  const char* end = s.data() + s.size();
  auto [ptr, ec] = std::from_chars(s.data(), end, *out);
  return !s.empty() && ec == std::errc() && ptr == end;
}

// Follows the same rules as ParseInt32 and also refuses infinities and NaN, which would slip
// through or upset the range checks of the callers.
bool ParseNumber(std::string_view s, double* out) {
  if (!s.empty() && s.front() == '+') s.remove_prefix(1);
  const char* end = s.data() + s.size();
  auto [ptr, ec] = FloatFromChars(s.data(), end, *out);
  return !s.empty() && ec == std::errc() && ptr == end && std::isfinite(*out);
}

// The result points into the characters of `s`, so it is valid only as long as they are.
std::string_view Trim(std::string_view s) {
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
  return s;
}

// Kept by hand for the unknown-command message: a verb added to ParseLine has to be added here
// too.
constexpr const char* kCommandList =
    "wait, tap, down, move, up, restart, set, delete, expect, expect-text, expect-active, "
    "expect-sound, expect-vibrations, screenshot, try-tap, expect-invariants, key, report-reached, "
    "expect-reached";

// Parses one non-empty line; `error` gets the problem without the line prefix.
bool ParseLine(std::string_view line, const std::vector<Token>& t, ScenarioCommand& c,
               std::string* error) {
  using Kind = ScenarioCommand::Kind;
  // Needs at least one token; Parse skips lines that have none.
  const std::string& verb = t[0].text;
  const size_t argc = t.size() - 1;
  // Demands exactly `n` arguments and fills `error` with the usage otherwise, so a caller only has
  // to return false. It must pass before any t[1] or t[2] is read.
  auto need = [&](size_t n, const char* usage) {
    if (argc == n) return true;
    *error = fmt::format("{} takes {}: {}", verb,
                         n == 0   ? std::string("no arguments")
                         : n == 1 ? std::string("one argument")
                                  : fmt::format("{} arguments", n),
                         usage);
    return false;
  };

  if (verb == "wait") {
    if (!need(1, "wait SECONDS")) return false;
    c.kind = Kind::Wait;
    // Both ends of the range are allowed. The number is parsed first, so the comparisons see a
    // value that was really read.
    if (!ParseNumber(t[1].text, &c.seconds) || c.seconds < 0 ||
        c.seconds > Scenario::kLongestWaitSeconds) {
      *error = fmt::format("wait needs a number of seconds from 0 to {:.0f} (ten years), not '{}'",
                           Scenario::kLongestWaitSeconds, t[1].text);
      return false;
    }
    return true;
  }
  if (verb == "tap") {
    if (!need(1, "tap NAME (A/B for a child)")) return false;
    c.kind = Kind::Tap;
    c.name = t[1].text;
    return true;
  }
  if (verb == "try-tap") {
    if (!need(1, "try-tap NAME (A/B for a child)")) return false;
    c.kind = Kind::TryTap;
    c.name = t[1].text;
    return true;
  }
  if (verb == "key") {
    if (!need(1, "key NAME (0 to 9, Escape or F11)")) return false;
    c.kind = Kind::Key;
    const std::string& k = t[1].text;
    if (k.size() == 1 && k[0] >= '0' && k[0] <= '9') {
      // Counts on from Alpha0, so key 7 gives Alpha0 + 7; this relies on the digit codes being
      // consecutive.
      c.intValue = static_cast<int32_t>(KeyCode::Alpha0) + (k[0] - '0');
    } else if (k == "Escape") {
      c.intValue = static_cast<int32_t>(KeyCode::Escape);
    } else if (k == "F11") {
      c.intValue = static_cast<int32_t>(KeyCode::F11);
    } else {
      *error = fmt::format("key takes 0 to 9, Escape or F11, not '{}'", k);
      return false;
    }
    return true;
  }
  if (verb == "expect-invariants") {
    if (!need(0, "expect-invariants")) return false;
    c.kind = Kind::ExpectInvariants;
    return true;
  }
  if (verb == "report-reached") {
    if (!need(0, "report-reached")) return false;
    c.kind = Kind::ReportReached;
    return true;
  }
  if (verb == "expect-reached") {
    if (!need(1, "expect-reached KIND (e.g. areas)")) return false;
    c.kind = Kind::ExpectReached;
    c.name = t[1].text;
    return true;
  }
  if (verb == "down" || verb == "move" || verb == "up") {
    // The temporary usage string lives until the call to need is over, so its c_str() is valid
    // there.
    if (!need(2, fmt::format("{} X Y (canvas units from the centre)", verb).c_str())) return false;
    c.kind = verb == "down" ? Kind::Down : verb == "move" ? Kind::Move : Kind::Up;
    double x = 0, y = 0;
    if (!ParseNumber(t[1].text, &x) || !ParseNumber(t[2].text, &y)) {
      *error = fmt::format("{} needs two numbers, not '{} {}'", verb, t[1].text, t[2].text);
      return false;
    }
    // Read as doubles and narrowed only here, since the point holds floats.
    c.point = {static_cast<float>(x), static_cast<float>(y)};
    return true;
  }
  if (verb == "restart") {
    c.kind = Kind::Restart;
    // A bare restart leaves `seconds` at the command's default.
    if (argc == 0) return true;
    // ParseNumber drops the '+', so +3600 and 3600 mean the same; a negative number is refused, so
    // the clock cannot be asked to go back.
    if (argc != 1 || !ParseNumber(t[1].text, &c.seconds) || c.seconds < 0 ||
        c.seconds > Scenario::kLongestWaitSeconds) {
      *error = fmt::format(
          "restart takes an optional +SECONDS the clock moves on, up to {:.0f} (ten years), "
          "e.g. restart +3600",
          Scenario::kLongestWaitSeconds);
      return false;
    }
    return true;
  }
  if (verb == "set") {
    if (!need(2, "set KEY INT or set KEY \"TEXT\"")) return false;
    c.name = t[1].text;
    // The quotes decide the kind, not the content: "5" is a text, 5 an integer, and an unquoted
    // word such as abc is refused instead of being taken as a text.
    if (t[2].quoted) {
      c.kind = Kind::SetText;
      c.text = t[2].text;
    } else if (ParseInt32(t[2].text, &c.intValue)) {
      c.kind = Kind::SetInt;
    } else {
      *error = fmt::format("set needs a 32-bit integer or a \"quoted text\", not {}", t[2].text);
      return false;
    }
    return true;
  }
  if (verb == "delete") {
    if (!need(1, "delete KEY")) return false;
    c.kind = Kind::Delete;
    c.name = t[1].text;
    return true;
  }
  if (verb == "expect") {
    c.kind = Kind::Expect;
    // The only form with two arguments. A quoted "absent" does not match and fails the count
    // below, while expect K == "absent" compares with that word.
    if (argc == 2 && t[2].text == "absent" && !t[2].quoted) {
      c.name = t[1].text;
      c.op = ScenarioCommand::Op::Absent;
      return true;
    }
    if (argc != 3) {
      *error = "expect takes KEY == VALUE (or !=, <, >) or KEY absent";
      return false;
    }
    c.name = t[1].text;
    const std::string& op = t[2].text;
    using Op = ScenarioCommand::Op;
    if (op == "==")
      c.op = Op::Equal;
    else if (op == "!=")
      c.op = Op::NotEqual;
    else if (op == "<")
      c.op = Op::Less;
    else if (op == ">")
      c.op = Op::Greater;
    else {
      *error = fmt::format("expect knows ==, !=, <, > and absent, not '{}'", op);
      return false;
    }
    c.text = t[3].text;
    // `text` is filled in either case and `seconds` carries the number. So == 5 gives the text 5
    // and the number 5, while == "5" is marked as text only.
    c.valueIsNumber = !t[3].quoted && ParseNumber(t[3].text, &c.seconds);
    // Order is defined for numbers only, so expect K < "5" is refused here and not when the
    // scenario runs.
    if ((c.op == Op::Less || c.op == Op::Greater) && !c.valueIsNumber) {
      *error = fmt::format("expect {} needs a number, not {}", op, t[3].text);
      return false;
    }
    return true;
  }
  if (verb == "expect-text") {
    // At least two and not exactly two, because an unquoted text may consist of several words.
    if (argc < 2) {
      *error = "expect-text takes NAME TEXT (TEXT may be quoted)";
      return false;
    }
    c.kind = Kind::ExpectText;
    c.name = t[1].text;
    if (t[2].quoted) {
      // Words after a closing quote would otherwise be dropped without notice.
      if (argc != 2) {
        *error = "expect-text takes one quoted text after the name";
        return false;
      }
      c.text = t[2].text;
    } else {
      // Unquoted: the rest of the line as written, so inner spaces survive.
      std::string_view rest = Trim(line.substr(t[2].begin));
      // A trailing comment is cut by hand because `rest` comes from the raw line. For "1 200  #
      // total" the " #" is found at offset 6, and trimming what comes before it leaves "1 200".
      if (const size_t hash = rest.find(" #"); hash != std::string_view::npos)
        rest = Trim(rest.substr(0, hash));
      c.text = std::string(rest);
    }
    return true;
  }
  if (verb == "expect-active") {
    if (!need(2, "expect-active NAME true|false")) return false;
    c.kind = Kind::ExpectActive;
    c.name = t[1].text;
    // Only these two spellings pass, so the comparison below can treat everything but "true" as
    // false.
    if (t[2].text != "true" && t[2].text != "false") {
      *error = fmt::format("expect-active needs true or false, not '{}'", t[2].text);
      return false;
    }
    c.active = t[2].text == "true";
    return true;
  }
  if (verb == "expect-sound") {
    if (!need(1, "expect-sound NAME")) return false;
    c.kind = Kind::ExpectSound;
    c.name = t[1].text;
    return true;
  }
  if (verb == "expect-vibrations") {
    if (!need(1, "expect-vibrations COUNT")) return false;
    c.kind = Kind::ExpectVibrations;
    // The integer parser refuses 1.5, and the second test refuses negative counts.
    if (!ParseInt32(t[1].text, &c.intValue) || c.intValue < 0) {
      *error = fmt::format("expect-vibrations needs a count of 0 or more, not '{}'", t[1].text);
      return false;
    }
    return true;
  }
  if (verb == "screenshot") {
    if (!need(1, "screenshot FILE.png")) return false;
    c.kind = Kind::Screenshot;
    c.name = t[1].text;
    return true;
  }
  *error = fmt::format("unknown command '{}'; the commands are {}", verb, kCommandList);
  return false;
}

}  // namespace

bool Scenario::Parse(std::string_view source, Scenario& out, std::string* error) {
  // Clears what an earlier parse left. After a failure `out` may still hold the headers and
  // commands read before the bad line, so use it only when true is returned.
  out = Scenario();
  int lineNumber = 0;
  size_t pos = 0;
  // With <= an empty source still counts as one line, and so does the end after a last line break.
  // For "tap A\n", of size 6, the second round starts at 6, sees an empty line and moves to 7,
  // which ends the loop.
  while (pos <= source.size()) {
    size_t end = source.find('\n', pos);
    if (end == std::string_view::npos) end = source.size();
    std::string_view line = source.substr(pos, end - pos);
    pos = end + 1;
    ++lineNumber;
    // Files with CRLF line ends parse the same as those with LF.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    // A UTF-8 byte order mark would otherwise stick to the first word, or hide the '#' of a
    // header.
    if (lineNumber == 1 && line.substr(0, 3) == "\xEF\xBB\xBF") line.remove_prefix(3);

    const std::string_view trimmed = Trim(line);
    if (out.commands_.empty() && trimmed.substr(0, 1) == "#") {
      std::string_view header = Trim(trimmed.substr(1));
      if (lineNumber == 1 && header.substr(0, 6) == "scene:")
        out.sceneName_ = std::string(Trim(header.substr(6)));
      // The file alone fixes its start time, so it means the same to ./test and to a person.
      if (header.substr(0, 6) == "clock:") {
        const std::string clock(Trim(header.substr(6)));
        // Needed only to check the form; the text itself is what is stored.
        int fields[6];
        if (!CommandLine::ParseClock(clock, fields)) {
          *error = fmt::format(
              "line {}: # clock: {} is not a date and time like "
              "2026-12-22T09:00:00",
              lineNumber, clock);
          return false;
        }
        out.clock_ = clock;
      }
      // What the network does is part of what the file tests, so the file says it.
      if (header.substr(0, 4) == "ads:") {
        const std::string mode(Trim(header.substr(4)));
        // Called just to validate the mode, which is kept as text.
        if (!AdSettings::Parse(mode, true)) {
          *error = fmt::format("line {}: # ads: {} is not one of sim, off, skip, fail:N",
                               lineNumber, mode);
          return false;
        }
        out.ads_ = mode;
      }
    }

    std::vector<Token> tokens;
    std::string problem;
    // Header lines pass through here too and yield no tokens, since their first word starts with
    // '#'.
    if (!Tokenize(line, tokens, &problem)) {
      *error = fmt::format("line {}: {}", lineNumber, problem);
      return false;
    }
    // Skips blank lines and comments, which still count in the line numbers.
    if (tokens.empty()) continue;
    ScenarioCommand c;
    c.line = lineNumber;
    if (!ParseLine(line, tokens, c, &problem)) {
      *error = fmt::format("line {}: {}", lineNumber, problem);
      return false;
    }
    out.commands_.push_back(std::move(c));
  }
  return true;
}

bool Scenario::Load(const std::string& path, Scenario& out, std::string* error) {
  // Checked before reading: /dev/zero would be read until memory runs out, and a folder reads
  // as an empty script that passes without running anything.
  std::error_code ec;
  // A missing path raises no exception here and passes both checks below; opening it then fails
  // with the message about the path.
  const std::filesystem::file_status status = std::filesystem::status(path, ec);
  if (std::filesystem::exists(status) && !std::filesystem::is_regular_file(status)) {
    *error = fmt::format("the scenario {} is not a file; give the path of a .scn file", path);
    return false;
  }
  if (std::filesystem::is_regular_file(status) &&
      std::filesystem::file_size(path, ec) > kLargestFileBytes) {
    *error = fmt::format("the scenario {} is larger than {} bytes; is it the right file?", path,
                         kLargestFileBytes);
    return false;
  }
  // Binary mode hands the bytes over unchanged; Parse deals with the line ends itself.
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    *error = fmt::format("cannot read the scenario file {}; check the path", path);
    return false;
  }
  std::stringstream buffer;
  buffer << in.rdbuf();
  return Parse(buffer.str(), out, error);
}

// The reverse of the quoted branch in Tokenize: quotes and backslashes get a backslash in front,
// and a line break is written as \n because a command has to stay on one line. The text say "hi"
// becomes "say \"hi\"".
std::string QuoteScenarioText(std::string_view text) {
  std::string out = "\"";
  for (char c : text) {
    if (c == '"' || c == '\\') out += '\\';
    if (c == '\n') {
      out += "\\n";
      continue;
    }
    out += c;
  }
  return out + "\"";
}

}  // namespace fv
