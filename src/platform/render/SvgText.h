#pragma once
// Touch-ups of SVG text before it reaches the rasterizer.

#include <string>

namespace fv {

// Rewrites the geometry of gradients in bounding-box units written as bare fractions
// (x1="0" y2="1", cx="0.5") as percentages. SVG allows both, but our rasterizer reads bare
// fractions as user-space pixels and paints the whole shape in the last colour. Gradients in
// user-space units are left as they are. Gives how many values were rewritten.
int NormalizeGradientUnits(std::string& svg);

}  // namespace fv
