#include "foundation/Haptics.h"

#include "foundation/SettingsRecord.h"
#include "platform/haptics/Vibration.h"

namespace flint {
namespace {

constexpr int kCatchMs = 35;
constexpr int kLevelUpMs = 70;
constexpr int kRewardMs = 50;

}  // namespace

void Vibrate(HapticMoment moment) {
  // The settings panel reads only 1 as on, and an absent switch is on.
  if (SettingsRecord::Vibration().Get() != 1) return;
  switch (moment) {
    case HapticMoment::Catch:
      fv::Vibration::Pulse(kCatchMs);
      break;
    case HapticMoment::LevelUp:
      fv::Vibration::Pulse(kLevelUpMs);
      break;
    case HapticMoment::Reward:
      fv::Vibration::Pulse(kRewardMs);
      break;
  }
}

}  // namespace flint
