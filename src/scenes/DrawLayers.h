#pragma once
// Drawing orders of the world's sprites, back to front, in one place so two kinds of object
// never land on one order by accident (on a tie the one made later draws on top, which changes
// with the build order).

namespace flint::layers {

// The sky, hills and mirrored land of each area.
inline constexpr int kBackdrop = 0;
// The halo of the altar's fire lights the ground and stones behind the altar.
inline constexpr int kRitualGlow = 9;
// Buildings and the rest of the scenery.
inline constexpr int kProp = 10;
// The farm's plots, in front of the scenery and behind the workers.
inline constexpr int kPlot = 11;
inline constexpr int kCrop = 12;
inline constexpr int kGrowthBar = 14;
inline constexpr int kGrowthBarFill = 15;
// The sow and harvest hints over a plot.
inline constexpr int kPlotTip = 16;
// The altar's fire burns in front of the altar's bowl.
inline constexpr int kRitualFire = 18;
inline constexpr int kWorker = 20;
// The seeker's bag of finds stands in front of the seeker by the hut.
inline constexpr int kSeedBag = 25;
// The upgrade marker over a building: nothing in the world covers it.
inline constexpr int kMarker = 30;

}  // namespace flint::layers
