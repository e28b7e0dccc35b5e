/*
 * Shows either the altar's demand or the running blessing, and turns a payment or an ad reward
 * into one ritual. Active picks the view; the demand is loaded from the store or freshly drawn,
 * then spread over three price rows. Confirm pays from the live stock and goes on to
 * SacrificeResult, which closes the panel, starts the altar's ritual and a random blessing, and
 * deletes the stored demand. These paths share ritualDone_, which blocks a second ritual until the
 * next opening clears it.
 */
#include "altar/UISacrificePanel.h"

#include "ads/AdManager.h"
#include "altar/Altar.h"
#include "altar/Bless.h"
#include "economy/GameManager.h"
#include "economy/UIBuildingPanel.h"
#include "platform/core/GameObject.h"
#include "platform/time/Random.h"
#include "platform/ui/Image.h"
#include "platform/ui/LocalizedText.h"
#include "platform/ui/Text.h"
#include "ui/UITipsPanel.h"

namespace flint {
namespace {

void SetShown(fv::GameObject* go, bool shown) {
  if (go) go->SetActive(shown);
}

}  // namespace

void UISacrificePanel::Active() {
  OpenScaling([this] {
    ritualDone_ = false;
    if (BlessingShown()) {
      ShowResult();
    } else {
      ShowDetail();
    }
  });
}

void UISacrificePanel::UnActive() {
  CloseScaling(true);
}

void UISacrificePanel::Update() {
  if (!blessTimeText || !bless || !bless->timeText || !ShowsResult()) return;
  const std::string& shown = bless->timeText->text();
  // Compared first, so the label is set when the countdown text changes and not on every frame.
  if (blessTimeText->text() != shown) blessTimeText->SetText(shown);
}

bool UISacrificePanel::BlessingShown() const {
  return bless && bless->icon && bless->icon->gameObject()->activeSelf() &&
         bless->nowBlessType.has_value();
}

bool UISacrificePanel::ShowsResult() const {
  return resultWin && resultWin->activeSelf();
}

// Call this after BlessingShown has returned true: bless and nowBlessType are used here without a
// test.
void UISacrificePanel::ShowResult() {
  // Name and picture both follow the kind that runs, so they can never disagree.
  const BlessType kind = *bless->nowBlessType;
  if (blessText) blessText->SetTranslationName(std::string(ToString(kind)) + "Buff");
  // The kind's integer value is the index, so blessSprite must follow the enum's order: Bear, 3,
  // takes the fourth picture.
  if (blessImg) blessImg->SetSprite(bless->blessSprite[static_cast<size_t>(kind)]);
  SetShown(detailWin, false);
  SetShown(resultWin, true);
}

void UISacrificePanel::ShowDetail() {
  if (std::optional<Sacrifice> stored = Sacrifice::Load()) {
    sacrifice = *stored;
  } else {
    sacrifice = Sacrifice::Draw();
    // Saved as soon as it is drawn, so closing and reopening the panel cannot fetch a cheaper
    // demand.
    SaveData();
  }
  FillRows();
  SetShown(detailWin, true);
  SetShown(resultWin, false);
}

void UISacrificePanel::FillRows() {
  // Cleared first because a demand fills a single row: Wood with 150 gives woodNeed 150 and leaves
  // the other two at 0.
  meatNeed = woodNeed = stoneNeed = 0;
  if (sacrifice.needItem == "Meat") meatNeed = sacrifice.count;
  if (sacrifice.needItem == "Wood") woodNeed = sacrifice.count;
  if (sacrifice.needItem == "Stone") stoneNeed = sacrifice.count;
  UIBuildingPanel::ShowPriceRow(ResourcesType::Meat, meatCountText, meatNeedText, meatNeed,
                                meatCount);
  UIBuildingPanel::ShowPriceRow(ResourcesType::Wood, woodCountText, woodNeedText, woodNeed,
                                woodCount);
  UIBuildingPanel::ShowPriceRow(ResourcesType::Stone, stoneCountText, stoneNeedText, stoneNeed,
                                stoneCount);
}

void UISacrificePanel::Confirm() {
  if (ritualDone_ || ShowsResult()) return;
  // The stock may have changed since the rows were filled (a harvest landing, a storage
  // collected behind the panel); the live counts decide, so no count goes below zero.
  const bool shortNow = UIBuildingPanel::Stock(ResourcesType::Meat) < meatNeed ||
                        UIBuildingPanel::Stock(ResourcesType::Wood) < woodNeed ||
                        UIBuildingPanel::Stock(ResourcesType::Stone) < stoneNeed;
  if (shortNow) {
    // Refreshes the rows so they show the stock that made the payment fail; nothing has been taken
    // yet.
    FillRows();
    UITipsPanel::Show(TipType::UpgradeTip);
    return;
  }
  if (GameManager* gm = GameManager::Instance()) {
    if (meatNeed > 0) gm->MeatCount(-meatNeed);
    if (woodNeed > 0) gm->WoodCount(-woodNeed);
    if (stoneNeed > 0) gm->StoneCount(-stoneNeed);
  }
  meatNeed = woodNeed = stoneNeed = 0;
  SacrificeResult();
}

void UISacrificePanel::ViewAd() {
  if (ritualDone_ || ShowsResult()) return;
  if (AdManager* ads = AdManager::Existing()) ads->ShowRewardAd(AdType::Sacrifice);
}

void UISacrificePanel::SacrificeResult() {
  if (ritualDone_) return;
  // Raised before the calls below, so a repeated or nested call returns at once.
  ritualDone_ = true;
  // Closed whatever its animation is doing: a tap during the opening must not leave the panel
  // standing over the ritual. An ad reward can also arrive after the player closed it.
  if (gameObject()->activeSelf()) CloseScaling(true, nullptr, false, false);
  if (altar) altar->RitualsStart();
  if (bless)
    bless->BuffStart(static_cast<BlessType>(fv::Random::Range(0, kBlessTypeCount)),
                     Bless::kRitualSeconds);
  // With the stored demand gone, the next ShowDetail has to draw a new one.
  Sacrifice::Delete();
}

void UISacrificePanel::SaveData() {
  sacrifice.SaveData();
}

// The result view is reached through Active, which has cleared ritualDone_, so the demand shown
// here can be paid without reopening the panel.
void UISacrificePanel::OnBlessingEnded() {
  if (gameObject()->activeInHierarchy() && ShowsResult()) ShowDetail();
}

}  // namespace flint
