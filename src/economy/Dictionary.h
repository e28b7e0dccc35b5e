/*
 * Gives shared keys a single spelling; the constants are inline, so the header can be included in
 * many source files.
 */
#pragma once
// Names of store keys and catalogue entries shared by several modules.

namespace flint::Dictionary {

// These three must match the item names in items.json: GameManager finds its resources by them,
// and ItemData stores each count under the same name, so a changed value would no longer reach the
// saved count.
inline constexpr const char* Meat = "Meat";
inline constexpr const char* Wood = "Wood";
inline constexpr const char* Stone = "Stone";
inline constexpr const char* WoodStorage = "WoodStorage";
inline constexpr const char* StoneStorage = "StoneStorage";
inline constexpr const char* Planter = "Planter";
inline constexpr const char* PlanterVitality = "PlanterVitality";
inline constexpr const char* Seeker = "Seeker";
inline constexpr const char* SeekerVitality = "SeekerVitality";
inline constexpr const char* GetSeeds = "GetSeeds";
inline constexpr const char* MapLocation = "MapLocation";
inline constexpr const char* Woodcutter = "Woodcutter";
inline constexpr const char* WoodcutterVitality = "WoodcutterVitality";
inline constexpr const char* Miner = "Miner";
inline constexpr const char* MinerVitality = "MinerVitality";
inline constexpr const char* Husbandry = "Husbandry";
inline constexpr const char* BuffType = "BuffType";
inline constexpr const char* BuffTime = "BuffTime";

}  // namespace flint::Dictionary
