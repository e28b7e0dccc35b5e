/*
 * Pays a task's reward and converts its state to and from record text. A record is laid over data
 * that already holds the authored values, so an absent key leaves its field as it was.
 */
#include "rewards/TaskData.h"

#include <string>

#include "economy/GameManager.h"
#include "economy/ItemData.h"

namespace flint {

// Does not look at Status; CompleteTask makes sure that a claim pays once.
void TaskData::GetReward() const {
  if (!RewardItem) return;
  if (GameManager* gm = GameManager::Instance()) gm->UseResources(RewardItem->name(), RewardCount);
}

void to_json(fv::Json& j, const TaskData& d) {
  j = fv::Json::object();
  j["Progress"] = d.Progress;
  j["MaxProgress"] = d.MaxProgress;
  j["RewardItem"] = d.RewardItem ? fv::Json(d.RewardItem->name()) : fv::Json(nullptr);
  j["RewardCount"] = d.RewardCount;
  j["Status"] = static_cast<int>(d.Status);
}

void from_json(const fv::Json& j, TaskData& d) {
  if (!j.is_object()) throw fv::JsonShapeError("TaskData text is not an object");
  if (auto it = j.find("Progress"); it != j.end()) it->get_to(d.Progress);
  if (auto it = j.find("MaxProgress"); it != j.end()) it->get_to(d.MaxProgress);
  if (auto it = j.find("RewardCount"); it != j.end()) it->get_to(d.RewardCount);
  if (auto it = j.find("Status"); it != j.end()) {
    const int status = it->get<int>();
    // Checked before the cast: a stored 3 lies past Received, which is 2, and is refused.
    if (status < 0 || status > static_cast<int>(TaskStatus::Received))
      throw fv::JsonShapeError("TaskData Status " + std::to_string(status) + " is no task status");
    d.Status = static_cast<TaskStatus>(status);
  }
}

}  // namespace flint
