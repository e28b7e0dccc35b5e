/*
 * Prints the loaded scenes as text by walking down from each scene's roots, a parent's line before
 * those of its children.
 */
#include "platform/app/SceneListing.h"

#include <ostream>

#include "platform/core/SceneManager.h"

namespace fv {

void SceneListing::WriteObject(std::ostream& out, const GameObject& go, int depth) {
  out << std::string(static_cast<size_t>(depth) * 2, ' ') << go.name() << " [" << go.tag() << "] "
      << (go.activeSelf() ? "active" : "inactive");
  // A space goes before the first component shown and commas before the rest. The separator
  // changes only after a name is written, so a skipped Transform leaves no stray comma.
  const char* separator = " ";
  for (const auto& c : go.components()) {
    // Every object has a Transform; only a special one (a rectangle) says something.
    if (c.get() == go.transform() && std::string_view(c->TypeName()) == "Transform") continue;
    out << separator << c->TypeName();
    separator = ",";
  }
  out << "\n";
  for (Transform* child : go.transform()->children())
    WriteObject(out, *child->gameObject(), depth + 1);
}

void SceneListing::Write(std::ostream& out) {
  SceneManager::ForEachScene([&](Scene& scene) {
    for (Transform* root : scene.roots())
      if (!root->gameObject()->destroyPending()) WriteObject(out, *root->gameObject(), 0);
  });
}

}  // namespace fv
