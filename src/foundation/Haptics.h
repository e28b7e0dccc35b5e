#pragma once
// The moments a player feels in the hand as well as sees.

namespace flint {

// Each moment has its own pulse length, so a level-up feels weightier than a catch.
enum class HapticMoment { Catch, LevelUp, Reward };

// A short vibration for `moment` while the vibration switch ("Shock") is on; nothing where the
// device has no motor.
void Vibrate(HapticMoment moment);

}  // namespace flint
