#pragma once
// How large a stored record may be, and a reader that never goes past it.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace fv {

// The most a stored record or list of records may hold. Every reader of stored record text
// stops at these, so a forged or runaway value costs a bounded time and memory, whatever its
// size: a list past its entries is cut to the first ones, an entry past its size or nesting is
// left out.
struct RecordBounds {
  // Elements of a list, or members of a record.
  size_t entries = 64;
  // Text of one element or of one member's value.
  size_t entryBytes = 1024;
  // The longest string anywhere in the text, member names included.
  size_t textLength = 256;
  // Nesting of arrays and objects, the outermost one counting 1 (a list of records is 2).
  int depth = 4;

  // What any stored record text is held to when its reader names nothing tighter: large
  // enough for every record the game writes, small enough to read in a moment.
  static RecordBounds Any() { return {4096, 64 * 1024, 16 * 1024, 8}; }
};

// The top level of a record text cut along `RecordBounds`, without parsing its entries: each
// kept entry's text (an element of a list, or a member "name":value of a record), and what was
// left out. Linear in the part of the text it reads, and never recursive.
struct BoundedText {
  // The text opens a list or a record, and every part that was read is well formed.
  bool readable = false;
  bool isList = false;
  // The entries within bounds, in their order.
  std::vector<std::string_view> entries;
  // Entries left out for their size or nesting, and entries past the bound (not even read).
  size_t leftOut = 0;
  bool cut = false;
  // What was wrong, for the one warning a reader gives; empty when the text fitted.
  std::string problem;

  bool fitted() const { return readable && problem.empty(); }

  // Scans `text` against `bounds`.
  static BoundedText Scan(std::string_view text, const RecordBounds& bounds);
  // A record text made of the kept entries again: "[a,b]" or "{m1,m2}".
  std::string Join() const;
};

// Why `text` is over `bounds` or no record at all, or nothing when it reads within them (for
// checks that refuse rather than mend, like an import).
std::optional<std::string> CheckRecordText(std::string_view text, const RecordBounds& bounds);

// Whether `text` is JSON nested no deeper than `depth` (the outermost bracket counting 1),
// checked by a linear pass that keeps nothing: a text of nested brackets must be refused before
// any reader that recurses meets it.
bool JsonWithinDepth(std::string_view text, int depth);

}  // namespace fv
