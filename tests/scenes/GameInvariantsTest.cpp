/*
 * Breaks one number at a time, in memory or in the store, and compares the exact list of messages
 * from GameInvariants::Check with the expected one. Each case starts from the same valid wood
 * count and planter vitality, so a message can only come from that case's own change.
 */
#include <gtest/gtest.h>

#include "economy/NPC.h"
#include "scenes/GameInvariants.h"
#include "support/GameFixture.h"

namespace flint {
namespace {

class GameInvariantsTest : public testing::GameFixture {};

TEST_F(GameInvariantsTest, CountsAndVitalityOutsideTheirRangesAreNamed) {
  NPC* planter = nullptr;
  Load([&](fv::Scene& s) { planter = s.CreateObject("Planter")->AddComponent<NPC>(); });
  ItemData* wood = EconomyContent::Get().FindItem("Wood");
  ASSERT_TRUE(wood);
  const int max = planter->maxVitality;

  struct Case {
    const char* what;
    std::function<void()> breakIt;
    std::vector<std::string> problems;
  };
  // The overspend starts from 3 held: adding -3 - 5 leaves -5, reported once as held and once as
  // stored. Vitality set only on the planter is reported without the word stored.
  const std::vector<Case> cases = {
      {"a fresh game", [] {}, {}},
      {"a spend past zero",
       [&] { wood->AddCount(-wood->count - 5); },
       {"Wood is held -5 times", "Wood is stored as -5"}},
      {"a count only the store holds",
       [&] { fv::Store::SetInt("Wood", -1); },
       {"Wood is stored as -1"}},
      {"vitality above the maximum",
       [&] { planter->nowVitality = max + 1; },
       {fmt::format("Planter has vitality {} of {}", max + 1, max)}},
      {"vitality below zero, stored",
       [&] { fv::Store::SetInt("Planter", -2); },
       {fmt::format("Planter has vitality -2 stored, of {}", max)}},
  };
  for (const Case& c : cases) {
    // The planter's vitality is restored in both places, as a case may change just one.
    wood->SetCount(3);
    planter->nowVitality = max;
    fv::Store::SetInt("Planter", max);
    c.breakIt();
    std::vector<std::string> problems;
    GameInvariants::Check(problems);
    EXPECT_EQ(problems, c.problems) << c.what;
  }
}

}  // namespace
}  // namespace flint
