#pragma once
// Where the simulated village's items came from and where they went: the bot names each thing
// it does (collecting the yard, a purchase, a hunt), and every count that changed meanwhile is
// booked to that name.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace flint {

// Amounts booked to one source or sink, split as a designer reads them.
struct LedgerAmounts {
  int64_t meat = 0;
  int64_t wood = 0;
  int64_t stone = 0;
  // Every other item (crops, seeds, animals, fish, food), counted one a piece.
  int64_t items = 0;
  int64_t resources() const { return meat + wood + stone; }
};

// Books changes of the item counts to the activity that made them.
class Ledger {
 public:
  // Where items come from; "ads" is what an advertisement added on top of the plain reward
  // (the tripled time away and chest, a missed check-in day), "other" anything the bot did not
  // name.
  static const std::vector<std::string>& Sources();
  // Where items go: the buildings and workers by their object names, then the rest.
  static const std::vector<std::string>& Sinks();

  // Marks the counts as they are now, so the next booking starts from here.
  void Open();
  // Books what changed since the last mark to `activity`: rises to its income, falls to its
  // spending. Activities nest: an inner one's changes are booked to it alone.
  void Begin(const std::string& activity);
  void End();
  // Moves `amounts` of `from`'s income to `to`'s (the part of a reward an ad added).
  void Move(const std::string& from, const std::string& to, const LedgerAmounts& amounts);

  const LedgerAmounts& income(const std::string& source) const;
  const LedgerAmounts& spending(const std::string& sink) const;
  // What changed since the innermost activity began, for reading back a price just paid.
  LedgerAmounts Pending(bool rises) const;

  // Opens an activity for a scope.
  class Scope {
   public:
    Scope(Ledger& ledger, const std::string& activity) : ledger_(ledger) {
      ledger_.Begin(activity);
    }
    ~Scope() { ledger_.End(); }
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;

   private:
    Ledger& ledger_;
  };

 private:
  std::vector<int> Counts() const;
  void Book(const std::string& activity);

  std::vector<std::string> stack_;
  std::vector<int> mark_;
  std::map<std::string, LedgerAmounts> income_;
  std::map<std::string, LedgerAmounts> spending_;
};

}  // namespace flint
