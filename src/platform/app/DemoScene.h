#pragma once
// A small scene built into the engine so the drivers, scenarios and tests have something to
// run before any game scene exists.

namespace fv {

// Registers the scene "Demo": a camera, a spinning, pulsing marker, a counter that ticks once a
// second into the store key "DemoTicks", with the wall clock of the tick in "DemoSeen" (and picks
// it up again after a restart) and shows it on "Canvas/Panel/Count" as "Ticks N", a "Reset" button
// that sets it back to 0, and a world "Switch" whose tap flips "Board/Lamp" and counts taps in
// "DemoTaps".
void RegisterDemoScene();

}  // namespace fv
