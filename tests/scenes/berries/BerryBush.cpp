/*
 * Keeps a berry bush whose ripeness is one stored date-time, compared with the clock whenever it
 * is asked for, so no timer runs. Picking moves that time into the future and hastening moves it
 * to the present. The panel acts through its bush and rereads the state for its label.
 */
#include "scenes/berries/BerryBush.h"

#include "ads/AdManager.h"
#include "economy/GameManager.h"
#include "foundation/ContentReader.h"
#include "platform/core/GameObject.h"
#include "platform/text/TranslationService.h"
#include "platform/time/Clock.h"
#include "platform/time/Culture.h"
#include "platform/ui/Text.h"

namespace flint::berries {

BerryContent& BerryContent::Get() {
  static BerryContent content;
  return content;
}

void BerryContent::Load(std::vector<std::string>& errors) {
  BerryContent& c = Get();
  // Back to the defaults first, so a second load keeps nothing from the one before.
  c = BerryContent();
  // A module of the game keeps its file under content/; the fixture keeps it beside its code.
  ContentReader::Read("../tests/scenes/berries/berries.json", errors, [&](ContentReader& r) {
    const auto& root = r.root();
    c.area = r.Int(root, "", "area");
    // The module's Build indexes the scene's areas with this number unchecked, so the range is
    // enforced here.
    if (r.ok() && (c.area < 0 || c.area > 4)) r.Fail("area", "must be one of the areas 0..4");
    const auto& at = r.Array(root, "", "position");
    if (at.size() == 2) c.position = {at[0].get<float>(), at[1].get<float>()};
    c.ripenSeconds = r.Float(root, "", "ripenSeconds");
    if (r.ok() && c.ripenSeconds <= 0) r.Fail("ripenSeconds", "must be above 0");
    c.meatPerPick = r.Int(root, "", "meatPerPick");
  });
}

std::optional<fv::DateTime> BerryBush::RipeTime() {
  if (!BerryRecord::RipeAt().Has()) return std::nullopt;
  return fv::Culture::ParseGeneral(BerryRecord::RipeAt().Get());
}

bool BerryBush::Ripe() const {
  const std::optional<fv::DateTime> at = RipeTime();
  // A time equal to now counts as ripe, which lets Hasten work by storing the present moment.
  return !at || *at <= fv::Clock::Now();
}

void BerryBush::Pick() {
  // A second tap finds the new time still ahead and is not paid again.
  if (!Ripe()) return;
  if (GameManager* gm = GameManager::Instance()) gm->MeatCount(BerryContent::Get().meatPerPick);
  // With 240 seconds, a pick at 12:00:00 stores 12:04:00.
  BerryRecord::RipeAt().Set(
      fv::Culture::FormatGeneral(fv::Clock::Now().AddSeconds(BerryContent::Get().ripenSeconds)));
  ++picksThisRun;
}

void BerryBush::Hasten() {
  BerryRecord::RipeAt().Set(fv::Culture::FormatGeneral(fv::Clock::Now()));
}

void UIBerryPanel::Active() {
  OpenScaling([this] { Refresh(); });
}

void UIBerryPanel::UnActive() {
  CloseScaling(false);
}

void UIBerryPanel::Pick() {
  if (bush) bush->Pick();
  Refresh();
}

void UIBerryPanel::ViewAd() {
  if (bush && bush->Ripe()) return;
  // Only asks for the advertisement: the ripening comes later, when the module's OnAdRewarded
  // calls Hasten.
  if (AdManager* ads = AdManager::Existing()) ads->ShowRewardAd(std::string(kHaste));
}

void UIBerryPanel::Refresh() {
  if (state && bush)
    state->SetText(bush->Ripe() ? fv::TranslationService::Format("BerriesRipe", "Ripe")
                                : fv::TranslationService::Format("BerriesGrowing", "Growing"));
}

}  // namespace flint::berries
