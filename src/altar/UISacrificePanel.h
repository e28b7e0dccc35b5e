#pragma once
// The sacrifice panel: the altar's demand and the pay and ad buttons, or the blessing that runs.

#include "altar/Sacrifice.h"
#include "economy/ItemTypes.h"
#include "ui/UIPanel.h"

namespace fv {
class Image;
class Text;
class LocalizedText;
class GameObject;
}  // namespace fv

namespace flint {

class Altar;
class Bless;

// While no blessing icon is shown it asks for the stored demand (drawn on first need); paying
// it, or watching an ad instead, closes the panel and performs the ritual. While a blessing
// runs it shows that blessing instead.
class UISacrificePanel : public UIPanel {
 public:
  const char* TypeName() const override { return "UISacrificePanel"; }
  void Update() override;

  void Active();
  void UnActive();
  // The pay button: takes the demand from the live stock, or shows the upgrade tip when short.
  void Confirm();
  // The ad button: asks for a rewarded ad, whose reward performs the ritual without payment.
  void ViewAd();
  // Closes the panel, starts the ritual and grants a random blessing for 303 s. One opening of
  // the panel performs at most one ritual, however often its buttons are pressed.
  void SacrificeResult();
  // Stores the demand shown.
  void SaveData();
  // The blessing ran out: an open panel offers the next demand at once.
  void OnBlessingEnded();

  // Which view is up.
  bool ShowsResult() const;

  Altar* altar = nullptr;
  Bless* bless = nullptr;
  fv::GameObject* detailWin = nullptr;
  fv::GameObject* resultWin = nullptr;
  Sacrifice sacrifice;
  fv::Text* meatCountText = nullptr;
  fv::Text* meatNeedText = nullptr;
  fv::Text* woodCountText = nullptr;
  fv::Text* woodNeedText = nullptr;
  fv::Text* stoneCountText = nullptr;
  fv::Text* stoneNeedText = nullptr;
  int meatNeed = 0, woodNeed = 0, stoneNeed = 0;
  int meatCount = 0, woodCount = 0, stoneCount = 0;
  fv::LocalizedText* blessText = nullptr;
  fv::Image* blessImg = nullptr;
  // The result view's copy of the blessing's countdown, which the dim covers on the main screen.
  fv::Text* blessTimeText = nullptr;

 private:
  void ShowResult();
  void ShowDetail();
  void FillRows();
  bool BlessingShown() const;

  // Set once this opening has performed its ritual; cleared by the next opening.
  bool ritualDone_ = false;
};

}  // namespace flint
