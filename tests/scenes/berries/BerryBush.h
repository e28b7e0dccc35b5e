#pragma once
// A small module of the village kept as a test fixture, to show what a new module is: a berry
// bush that ripens on the wall clock, is picked for meat and can be made ripe at once by an
// advertisement. Everything it is lives in this folder; the game would list it with one line.

#include <optional>
#include <string>
#include <vector>

#include "foundation/GameModule.h"
#include "foundation/Selectable.h"
#include "foundation/StoredKey.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/store/StoredValue.h"
#include "platform/time/DateTime.h"
#include "ui/UIPanel.h"

namespace fv {
class Text;
}

namespace flint::berries {

// What the bush keeps in the store.
struct BerryRecord {
  // Date-time text: when the bush is ripe again.
  static fv::StoredText RipeAt() { return fv::StoredText("BerryTime"); }
  static std::vector<StoredKey> Keys() { return {{RipeAt().key(), false}}; }
};

// Read from its own content file.
struct BerryContent {
  int area = 3;
  fv::Vector2 position;
  double ripenSeconds = 240;
  int meatPerPick = 40;
  static BerryContent& Get();
  static void Load(std::vector<std::string>& errors);
};

// The bush in the world: ripe until picked, then ripe again after a while.
class BerryBush : public fv::Component {
 public:
  const char* TypeName() const override { return "BerryBush"; }

  // When it is ripe, read from its record; ripe now when nothing is stored.
  static std::optional<fv::DateTime> RipeTime();
  bool Ripe() const;
  // Pays the meat and starts the next ripening; nothing while it ripens.
  void Pick();
  // The advertisement's pay: ripe at once.
  void Hasten();

  // How many bushes were picked since the game started, kept outside the scene.
  static inline int picksThisRun = 0;
};

// The bush's panel: a pick button, and a watch button that ripens it at once.
class UIBerryPanel : public UIPanel {
 public:
  const char* TypeName() const override { return "UIBerryPanel"; }
  void Active();
  void UnActive();
  void Pick();
  void ViewAd();

  BerryBush* bush = nullptr;
  fv::Text* state = nullptr;

  // The purpose its advertisement is asked for by, the name its module claims.
  static constexpr const char* kHaste = "BerryHaste";

 private:
  void Refresh();
};

// The module, for the test to list beside the game's.
GameModule& BerryModule();

}  // namespace flint::berries
