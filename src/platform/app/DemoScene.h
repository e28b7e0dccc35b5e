#pragma once
// A small scene built into the engine so the drivers, scenarios and tests have something to
// run before any game scene exists.

namespace fv {

// Registers the scene "Demo": a camera, a spinning marker, a counter that ticks once a second
// into the store key "DemoTicks" (and picks it up again after a restart), and a "Switch" that a
// tap flips, showing or hiding "Board/Lamp" and counting taps in "DemoTaps".
void RegisterDemoScene();

}  // namespace fv
