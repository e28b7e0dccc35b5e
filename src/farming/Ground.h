#pragma once
// One farm plot: locked, free for a seed, or growing a crop on a real-time timer.

#include <optional>
#include <string>
#include <vector>

#include "farming/CropData.h"
#include "farming/GroundData.h"
#include "farming/GroundStatus.h"
#include "foundation/Common.h"
#include "foundation/CountdownLabel.h"
#include "foundation/Selectable.h"
#include "platform/core/Component.h"
#include "platform/store/StoredRecord.h"
#include "platform/time/DateTime.h"

namespace fv {
class SpriteRenderer;
class Text;
class GameObject;
class Transform;
}  // namespace fv

namespace flint {

class Timer;
class WorldSlider;

// The plot's state lives in the store under "GroundData" + its sibling index, written after a
// planting, a harvest and an upgrade, so growth continues across restarts by absolute ready
// times.
class Ground : public fv::Component, public Selectable {
 public:
  const char* TypeName() const override { return "Ground"; }
  void Awake() override;

  // Loads (or resets) the record and rebuilds state and display. Run before the first frame
  // and again when the farm building's upgrade reaches this plot.
  void Init();
  // The tap: harvest everything ready, or open the panel that fits the plot's state.
  void Selected() override;
  // Opens a locked plot at level 1 once the farm building is high enough; not saved here.
  void UnlockGround();
  // Starts growing `crop`; the seed has already been taken by the caller.
  void Plant(const CropData& crop);
  // Takes a ready cycle: the yield goes to the stock and the next cycle starts (or the plot
  // frees up). Ignored unless ready; only PlantManager::HarvestAll calls it.
  void Harvest();
  // One plot level up, to at most PlantManager::groundMaxLevel; a running cycle is unchanged.
  void Upgrade();
  void SaveData();
  // Starts the growth timer for `seconds` of real time.
  void StartTiming(float seconds);
  void HideAllCrop();

  // The store key of this plot's record, and the record.
  std::string Key() const;
  fv::StoredRecord<GroundData> Record() const;
  // The store key of the plot at `siblingIndex` among the farm's children.
  static std::string KeyFor(int siblingIndex);
  // Plot `index`'s stored record, read over `record` (its authored one) as a plot reads it at
  // start, mending nothing; none when the key holds no plot record. Whether its crop is one of
  // the catalogue's, and its level one of the plot's, is for the reader to ask.
  static std::optional<GroundData> Stored(int index, GroundData record);
  // The wait of the crop of `record`, whose growth lasts `growthSeconds`, as a plot reads it at
  // start: never longer than one growth, and one growth again when its time does not read.
  // `what` names it in the warning; empty for none.
  static Common::Wait ReadyWait(const GroundData& record, float growthSeconds,
                                const std::string& what, const fv::DateTime& now);
  // The length of one growth cycle on this plot: the crop's time less 5 s a plot level.
  float GrowthSeconds() const;
  static float GrowthSecondsFor(int cropSeconds, int plotLevel);

  static constexpr float kSecondsSavedPerLevel = 5.0f;
  static constexpr float kShortestGrowthSeconds = 1.0f;
  static constexpr float kTutorialGrowthSeconds = 2.0f;
  static constexpr int kCropFigures = 4;
  static constexpr int kMaxFlyingIcons = 6;

  GroundData groundData;  // authored; overwritten from the store by Init
  fv::SpriteRenderer* spriteRenderer = nullptr;
  GroundStatus status = GroundStatus::Lock;
  const CropData* nowCrop = nullptr;
  fv::SpriteRenderer* seedling = nullptr;
  std::vector<fv::SpriteRenderer*> cropImgList;  // the grown figures, shown left to right
  WorldSlider* slider = nullptr;
  fv::Text* timeText = nullptr;
  fv::Text* harvestCountText = nullptr;
  fv::GameObject* harvestTip = nullptr;
  fv::GameObject* sowTip = nullptr;
  fv::Transform* workSpot = nullptr;  // where the planter stands to plough this plot
  bool isHarvest = false;
  Timer* timer = nullptr;
  float totalTime = 0;

 private:
  void CreateTimer();
  void ShowSeedling();
  void ShowCropByCount();
  void ShowUIByCrop();
  void ShowCounter();
  void ShowGroundSprite();
  int GetCrop();
  int BuffCount() const;
  void OnProcess(float p);
  void OnComplete();
  void StartTiming(float seconds, float cycleSeconds);
  // Reads the stored record over the authored one; false (with a warning) when it cannot be used.
  bool LoadStored();
  void ResetFresh();

  GroundData authored_;
  bool hasAuthored_ = false;
  float cycleSeconds_ = 1;  // the full length of the running cycle, for the progress bar
  CountdownLabel shownTime_;
};

}  // namespace flint
