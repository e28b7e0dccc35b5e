#pragma once
// The centre of the main scene: the resources, the interface scale, world-to-interface mapping,
// the 60-second cycle, the interstitial count and the fly-to reward animation.

#include <functional>
#include <optional>
#include <vector>

#include "economy/ItemData.h"
#include "foundation/ScreenFit.h"
#include "foundation/Singleton.h"
#include "platform/core/Math.h"

namespace fv {
class Text;
class RectTransform;
class Template;
class Transform;
}  // namespace fv

namespace flint {

class NPC;
class Building;

class GameManager : public Singleton<GameManager> {
 public:
  const char* TypeName() const override { return "GameManager"; }
  void Awake() override;
  void Start() override;

  // Resources. `value` is signed: rewards positive, prices negative; callers check that the
  // player can pay.
  void UseResources(const std::string& itemName, int value);
  void MeatCount(int value);
  void WoodCount(int value);
  void StoneCount(int value);
  // Every building re-evaluates its upgrade marker, in list order.
  void JudgeBuilding();

  // The canvas position (origin at its centre) of a world position.
  fv::Vector2 WorldToUgui(fv::Vector3 position) const;
  // Icons burst out of `startPos` and fly one after another to a target; `cb` runs when the
  // first arrives. Never changes a count.
  // The amount just collected ("+120") rising where it was collected: over a world object, or
  // over an interface element (a task's claim button) above every panel.
  void ShowGain(fv::Transform* at, int amount);
  void HarvestItemAni(fv::Transform* startPos, TargetPos targetPos, const fv::Template* itemObj,
                      int getCount, std::function<void()> cb = nullptr);
  void ResourcesAni(fv::Transform* startPos, ResourcesType res, int spawnCount);
  fv::Vector3 ItemMoveToPos(TargetPos targetPos) const;
  void Boundary();
  // Starts the 60-second cycle unless it runs already. From then on the game is known to run, so
  // "Offline" is stored at once: a quit before the first tick is not paid the minutes played.
  void BeginAction();
  // Stores now under "Offline", the moment time away is paid from, unless a later moment is
  // stored there: the latest moment already paid for is kept until the clock passes it.
  static void SaveLastTime();
  // Counts one harvest towards the interstitial advertisement.
  void AddNum();
  void ActionEveryMinute();
  // Game seconds until the 60-second cycle of this run next ticks; none while it does not run.
  std::optional<double> SecondsToNextCycle() const { return InvokeTimeLeft("ActionEveryMinute"); }

  // Computes screenWide and the two interface scales for a screen of w × h pixels.
  static void ComputeScale(int w, int h);

  static constexpr float kCycleSeconds = 60.0f;
  static constexpr int kHarvestsPerInterstitial = 20;
  static constexpr float kBurstRadius = 200.0f;

  static inline bool isCompletedGuide = false;
  // The screen's fit, kept below the interface so the main screen can read it too.
  static inline float& screenWide = ScreenFit::screenWide;
  static inline float& UIScale_L = ScreenFit::UIScale_L;
  static inline float& UIScale_S = ScreenFit::UIScale_S;

  fv::RectTransform* canvasRect = nullptr;
  fv::Transform* bag = nullptr;
  fv::Transform* creel = nullptr;
  // The layer of the labels over the world, where a collected amount rises.
  fv::Transform* worldLabels = nullptr;
  const fv::Template* meatUI = nullptr;
  const fv::Template* woodUI = nullptr;
  const fv::Template* stoneUI = nullptr;
  std::vector<NPC*> npcList;
  fv::Vector2 StartPos, EndPos;
  int requestNum = 0;

  ItemData* meat = nullptr;
  ItemData* wood = nullptr;
  ItemData* stone = nullptr;
  fv::Text* meatText = nullptr;
  fv::Text* woodText = nullptr;
  fv::Text* stoneText = nullptr;
  std::vector<Building*> buildingList;

 private:
  void ChangeResource(ItemData* item, fv::Text* counter, int value, float judgeDelay);
};

}  // namespace flint
