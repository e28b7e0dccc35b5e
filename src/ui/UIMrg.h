#pragma once
// The registry through which any code reaches any panel of the main scene.

#include "foundation/Singleton.h"

namespace flint {

class UIMainPanel;
class UISettingPanel;
class UIDailyCheckInPanel;
class UITaskPanel;
class UIWarehousePanel;
class UIGetItemsPanel;
class UIBuildingPanel;
class UICookingPanel;
class UISelectFoodPanel;
class UISacrificePanel;
class UIOfflinePanel;
class UIStatisticsPanel;
class UISeedSeekerPanel;
class UISelectSeedPanel;
class UIGroundDetailPanel;
class UISelectAnimalPanel;
class UINPCDetail;
class UICaughtPanel;
class UIFishPanel;
class UIBoxPanel;
class UITipsPanel;
class UIGuidePanel;

// Holds one reference per panel, set when the scene is laid out and never changed after. A
// panel not part of this build stays null and callers then do nothing. The scene owns the
// panels; they live exactly as long as this registry.
class UIMrg : public Singleton<UIMrg> {
 public:
  const char* TypeName() const override { return "UIMrg"; }

  // The panel `member` of the scene's registry, or null when the scene lacks it: what code
  // outside the interface calls instead of asking for the registry and then its panel.
  template <class Panel>
  static Panel* Find(Panel* UIMrg::*member) {
    // A registry made on the spot would hold no panel either; asking never makes one.
    UIMrg* mrg = Existing();
    return mrg ? mrg->*member : nullptr;
  }

  // Every field by its name, in the order they are declared: what a check of the scene walks
  // instead of a list of its own.
  template <class Visit>
  void ForEachPanel(Visit&& visit) const {
    visit("mainPanel", mainPanel);
    visit("settingPanel", settingPanel);
    visit("dailyCheckInPanel", dailyCheckInPanel);
    visit("taskPanel", taskPanel);
    visit("warehousePanel", warehousePanel);
    visit("getItemsPanel", getItemsPanel);
    visit("buildingPanel", buildingPanel);
    visit("cookingPanel", cookingPanel);
    visit("selectFoodPanel", selectFoodPanel);
    visit("sacrificePanel", sacrificePanel);
    visit("offlinePanel", offlinePanel);
    visit("statisticsPanel", statisticsPanel);
    visit("seedSeekerPanel", seedSeekerPanel);
    visit("selectSeedPanel", selectSeedPanel);
    visit("groundDetailPanel", groundDetailPanel);
    visit("selectAnimalPanel", selectAnimalPanel);
    visit("npcDetail", npcDetail);
    visit("caughtPanel", caughtPanel);
    visit("fishPanel", fishPanel);
    visit("boxPanel", boxPanel);
    visit("tipsPanel", tipsPanel);
    visit("guidePanel", guidePanel);
  }

  UIMainPanel* MainPanel() const { return mainPanel; }
  UISettingPanel* SettingPanel() const { return settingPanel; }
  UIDailyCheckInPanel* DailyCheckInPanel() const { return dailyCheckInPanel; }
  UITaskPanel* TaskPanel() const { return taskPanel; }
  UIWarehousePanel* WarehousePanel() const { return warehousePanel; }
  UIGetItemsPanel* GetItems() const { return getItemsPanel; }
  UIBuildingPanel* BuildingPanel() const { return buildingPanel; }
  UICookingPanel* CookingPanel() const { return cookingPanel; }
  UISelectFoodPanel* SelectFoodPanel() const { return selectFoodPanel; }
  UISacrificePanel* SacrificePanel() const { return sacrificePanel; }
  UIOfflinePanel* OfflinePanel() const { return offlinePanel; }
  UIStatisticsPanel* StatisticsPanel() const { return statisticsPanel; }
  UISeedSeekerPanel* SeedSeekerPanel() const { return seedSeekerPanel; }
  UISelectSeedPanel* SelectSeedPanel() const { return selectSeedPanel; }
  UIGroundDetailPanel* GroundDetailPanel() const { return groundDetailPanel; }
  UISelectAnimalPanel* SelectAnimalPanel() const { return selectAnimalPanel; }
  UINPCDetail* NPCDetail() const { return npcDetail; }
  UICaughtPanel* CaughtPanel() const { return caughtPanel; }
  UIFishPanel* FishPanel() const { return fishPanel; }
  UIBoxPanel* BoxPanel() const { return boxPanel; }
  UITipsPanel* TipsPanel() const { return tipsPanel; }
  UIGuidePanel* GuidePanel() const { return guidePanel; }

  UIMainPanel* mainPanel = nullptr;
  UISettingPanel* settingPanel = nullptr;
  UIDailyCheckInPanel* dailyCheckInPanel = nullptr;
  UITaskPanel* taskPanel = nullptr;
  UIWarehousePanel* warehousePanel = nullptr;
  UIGetItemsPanel* getItemsPanel = nullptr;
  UIBuildingPanel* buildingPanel = nullptr;
  UICookingPanel* cookingPanel = nullptr;
  UISelectFoodPanel* selectFoodPanel = nullptr;
  UISacrificePanel* sacrificePanel = nullptr;
  UIOfflinePanel* offlinePanel = nullptr;
  UIStatisticsPanel* statisticsPanel = nullptr;
  UISeedSeekerPanel* seedSeekerPanel = nullptr;
  UISelectSeedPanel* selectSeedPanel = nullptr;
  UIGroundDetailPanel* groundDetailPanel = nullptr;
  UISelectAnimalPanel* selectAnimalPanel = nullptr;
  UINPCDetail* npcDetail = nullptr;
  UICaughtPanel* caughtPanel = nullptr;
  UIFishPanel* fishPanel = nullptr;
  UIBoxPanel* boxPanel = nullptr;
  UITipsPanel* tipsPanel = nullptr;
  UIGuidePanel* guidePanel = nullptr;
};

}  // namespace flint
