#pragma once
// Drawing orders of the world's sprites, back to front, in one place so two kinds of object
// never land on one order by accident (on a tie the one made later draws on top, which changes
// with the build order). The village's areas and the mini-game grounds below them never share
// the screen, so each has its own run of orders from its own backdrop up.

namespace flint::layers {

// The village's areas.

// The sky, hills and mirrored land of each area.
inline constexpr int kBackdrop = 0;
// The strip of trees and bushes over the border between two areas, in front of both pictures.
inline constexpr int kAreaSeam = 1;
// The halo of the altar's fire lights the ground and stones behind the altar.
inline constexpr int kRitualGlow = 9;
// Buildings and the rest of the scenery.
inline constexpr int kProp = 10;
// The farm's plots, in front of the scenery and behind the workers.
inline constexpr int kPlot = 11;
inline constexpr int kCrop = 12;
inline constexpr int kGrowthBar = 14;
inline constexpr int kGrowthBarFill = 15;
// The pen's animals stand in front of its back fence, the back row first: each row further
// forward draws one order higher, three rows in all (a full pen's).
inline constexpr int kPenAnimal = 13;
inline constexpr int kPenRows = 3;
// The pen's front rail hides the feet of the front row; the animals' bars are over it all.
inline constexpr int kPenFence = kPenAnimal + kPenRows;
// The sow and harvest hints over a plot.
inline constexpr int kPlotTip = 16;
inline constexpr int kPenAnimalBar = 17;
inline constexpr int kPenAnimalBarFill = 18;
// The altar's fire burns in front of the altar's bowl.
inline constexpr int kRitualFire = 18;
inline constexpr int kWorker = 20;
// The seeker's bag of finds stands in front of the seeker by the hut.
inline constexpr int kSeedBag = 25;
// The upgrade marker over a building and the marker of a storage's new contents: nothing in the
// world covers them.
inline constexpr int kMarker = 30;

// The mini-game grounds below the village.

// The field or the water a mini-game is played on.
inline constexpr int kGround = 0;
// The fish swim under the spear.
inline constexpr int kFish = 12;
// The runners of the hunt, and the spear held over the water.
inline constexpr int kRunner = 20;
inline constexpr int kSpear = 20;
// The thickets at the field's edges, which the runners break out of and dive back into.
inline constexpr int kThicket = 21;
// The splash where the spear meets the water.
inline constexpr int kSplash = 22;
// The hunter's rope and noose pass over the runners.
inline constexpr int kRope = 24;
inline constexpr int kNoose = 25;
// A caught animal tugging at the rope, and the puff of one that got away.
inline constexpr int kTug = 26;
inline constexpr int kEscapePuff = 28;

}  // namespace flint::layers
