// The seed seeker's map panel and the bag of finds beside its hut.

#include <algorithm>

#include "economy/Dictionary.h"
#include "farming/SeedSeekerNPC.h"
#include "farming/SeekerContent.h"
#include "farming/SeekerRecord.h"
#include "farming/UISeedSeekerPanel.h"
#include "foundation/Common.h"
#include "foundation/Forecast.h"
#include "foundation/GameModule.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/store/JsonUtil.h"
#include "platform/text/TranslationService.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/LocalizedText.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "rewards/GetItem.h"
#include "ui/DrawLayers.h"
#include "ui/MainSceneContext.h"
#include "ui/PanelShell.h"
#include "ui/Sign.h"
#include "ui/UIMrg.h"
#include "ui/UiKit.h"

namespace flint {
namespace {

using fv::TextAnchor;
using kit::colors::kInk;

// Positions count from the centre of the map background, with y upwards. The spot is placed on the
// background too, not on the picture: the plain's marker stands at -170, which is 50 above its
// picture's centre at -220.
struct MapSpec {
  const char* object;
  const char* caption;
  fv::Vector2 pos;  // centre of the picture on the map background
  fv::Vector2 size;
  fv::Vector2 spot;  // where the marker stands while searching it
};
// The rows must keep the order of the MapType values. BuildSeeker uses the row number to pick the
// picture from the content, as the argument of SelectMap and as the place in mapList, so a moved
// row would show one map and search another.
const MapSpec kMaps[kMapCount] = {
    {"PlainMap", "MapPlain", {-210, -220}, {390, 280}, {-210, -170}},
    {"DesertMap", "MapDesert", {210, -220}, {390, 280}, {210, -170}},
    {"MountainMap", "MapMountain", {0, 290}, {420, 250}, {0, 320}},
};

// Looks only at the direct children of each area and returns the first seeker it meets, or null
// when there is none; a seeker nested deeper would not be found.
SeedSeekerNPC* FindSeeker(MainSceneContext& ctx) {
  for (fv::Transform* area : ctx.areas) {
    if (!area) continue;
    for (fv::Transform* child : area->children())
      if (auto* seeker = child->gameObject()->GetComponent<SeedSeekerNPC>()) return seeker;
  }
  return nullptr;
}

// Builds the bag and the panel and links them to the seeker. Without a seeker it reports the fault
// and leaves out the bag, but still builds the panel, with a null seedSeeker, so that the rest of
// the interface can find it.
void BuildSeeker(MainSceneContext& ctx) {
  const SeekerContent& content = SeekerContent::Get();
  SeedSeekerNPC* seeker = FindSeeker(ctx);
  if (!seeker)
    ctx.scene.ReportBuildFault("no seed seeker stands in any area for the seeker panel and bag");

  // The bag of finds stands by the hut, in the seeker's area.
  if (seeker) {
    // Right of the hut's door and above the seeker's plate, so neither hides the other.
    fv::GameObject* bag = WorldSprite(ctx.scene, seeker->transform()->parent(), "SeedBag",
                                      content.seedBag, {0.1f, 0.7f}, {1.0f, 1.0f}, layers::kSeedBag)
                              ->gameObject();
    // Hidden until the seeker starts: RoadItems then shows the bag if stored finds are waiting,
    // and GetSeed shows it at each new find.
    bag->SetActive(false);
    seeker->seedBag = bag;
  }

  auto* p = kit::DimmedPanel<UISeedSeekerPanel>(ctx, "SeedSeekerPanel", {980, 1480}, "SeekerTitle");
  p->seedSeeker = seeker;
  // The link is needed both ways: EndSeeking brings the seeker home through this panel, and with a
  // null panel it only restores the seeker's scale.
  if (seeker) seeker->panel = p;
  fv::Transform* w = p->win;

  fv::Image* map = kit::Image(w, "Map", content.mapBackground, kit::kCenter, {0, 190}, {900, 860});
  map->SetRaycastTarget(false);
  // The button callbacks hold this reference and test it before each call, instead of keeping the
  // bare panel pointer.
  fv::Ref<UISeedSeekerPanel> ref(p);
  for (int i = 0; i < kMapCount; ++i) {
    const MapSpec& spec = kMaps[i];
    fv::Button* b =
        kit::Button(map->transform(), spec.object, content.mapPictures[static_cast<size_t>(i)],
                    kit::kCenter, spec.pos, spec.size, [ref, i] {
                      // The index is captured by value, so each button keeps its own map number
                      // from 0 to 2.
                      if (ref) ref->SelectMap(i);
                    });
    fv::Image* plate = kit::Image(b->transform(), "NamePlate", "ui/counter_bg.svg", kit::kBottom,
                                  {0, 10}, {260, 64});
    plate->SetRaycastTarget(false);
    kit::Localized(plate->transform(), "Name", spec.caption, 36, kit::colors::kCream,
                   TextAnchor::MiddleCenter, kit::kCenter, {0, 0}, {250, 60});
    // The plain has no level plate, since its figure would be 0. The desert shows one times
    // kLevelsPerMap and the mountain two times.
    if (i > 0) {
      fv::Image* need = kit::Image(b->transform(), "NeedLevel", "ui/counter_bg.svg", kit::kTopRight,
                                   {-76, -36}, {140, 52});
      need->SetRaycastTarget(false);
      // Clear of the plate's round ends, which a longer wording ("مستوى 3") ran over.
      kit::Localized(need->transform(), "Level", "LevelShortN", 30, kit::colors::kCream,
                     TextAnchor::MiddleCenter, kit::kCenter, {0, 0}, {108, 46})
          ->gameObject()
          ->GetComponent<fv::LocalizedText>()
          ->SetArguments({std::to_string(i * UISeedSeekerPanel::kLevelsPerMap)}, "Lv.{0}");
    }
    // An empty rectangle that only holds a position. They are added in map order, so mapList[i]
    // belongs to map i, and they share the marker's parent, so their local positions can be
    // compared with the marker's.
    p->mapList.push_back(kit::Rect(map->transform(), std::string("Spot") + std::to_string(i),
                                   kit::kCenter, spec.spot, {10, 10}));
  }
  fv::Image* marker =
      kit::Image(map->transform(), "Marker", content.marker, kit::kCenter, {-10, 70}, {110, 130});
  marker->SetPreserveAspect(true);
  marker->SetRaycastTarget(false);
  // The glass hangs from the marker and so moves with it; it starts hidden because no search is
  // running yet.
  fv::Image* search = kit::Image(marker->transform(), "Search", "ui/search_glass.svg",
                                 kit::kTopRight, {10, 0}, {70, 70});
  search->SetRaycastTarget(false);
  search->gameObject()->SetActive(false);
  p->location = marker->transform();

  // The expedition's state under the map.
  fv::Transform* status = kit::Rect(w, "Status", kit::kCenter, {0, -380}, {860, 260});
  kit::Image(status, "VitalityIcon", "ui/icon_vitality.svg", kit::kCenter, {-380, 80}, {70, 70});
  kit::Localized(status, "VitalityLabel", "Vitality", 38, kInk, TextAnchor::MiddleLeft,
                 kit::kCenter, {-190, 80}, {280, 60});
  p->vitalityText = kit::Label(status, "VitalityText", "", 42, kInk, TextAnchor::MiddleLeft,
                               kit::kCenter, {60, 80}, {200, 60});
  p->slider = kit::ProgressBar(status, "Progress", {-90, 0}, {620, 44});
  p->timeText = kit::Label(status, "Time", Common::TimeFormat(0), 40, kInk, TextAnchor::MiddleLeft,
                           kit::kCenter, {330, 0}, {200, 60});

  p->selectTip = kit::Localized(w, "SelectTip", "SelectMapTip", 40, kit::colors::kBrown,
                                TextAnchor::MiddleCenter, kit::kCenter, {0, -580}, {860, 80})
                     ->gameObject();
  // The controls take the same place as the tip above, so only one of the two should show at a
  // time. The tip is visible first and the controls start hidden.
  fv::Transform* controls = kit::Rect(w, "ControlBtns", kit::kCenter, {0, -580}, {860, 130});
  kit::CaptionButton(controls, "RecallButton", "ui/button_orange.svg", "Recall", kit::kCenter,
                     {0, 0}, {340, 120}, [ref] {
                       // Recalling early takes the same way home as EndSeeking does when the
                       // vitality runs out.
                       if (ref) ref->GetAndBack();
                     });
  controls->gameObject()->SetActive(false);
  p->controlBtns = controls->gameObject();

  // Module::Open finds the panel through this member, so the signpost has nothing to open before
  // this line has run.
  ctx.uiMrg->seedSeekerPanel = p;
}

// Finds wait in the bag until the player takes them, as the seeker's stored list keeps them.
bool StoredFindsWait() {
  // An empty result from Peek counts as no finds waiting.
  const std::optional<std::vector<GetItem>> finds = SeekerRecord::Finds().Peek();
  // Only a find of one or more seeds is one, as the seeker reads its bag.
  return finds && std::any_of(finds->begin(), finds->end(),
                              [](const GetItem& find) { return find.getCount > 0; });
}

// Connects the seeker to the game: its content, stored keys, signpost, scene objects and forecast
// lines.
class Module final : public GameModule {
 public:
  const char* Name() const override { return "seeker"; }
  // Only a running game has an expedition; with the game closed only the waiting finds count.
  void Upcoming(const fv::DateTime&, std::vector<ForecastLine>& out) const override {
    const SeedSeekerNPC* seeker = fv::SceneManager::FindObjectOfType<SeedSeekerNPC>(true);
    if (seeker && seeker->isSeeking) {
      // Say 30 seconds are left of a 60 second cycle and a cycle costs 10 vitality. With 25
      // vitality the next find is due in 30 seconds and the return in 30 + 2 * 60 = 150, as the
      // last 5 vitality still run a cycle out. With 20 vitality the return is due in 90.
      const SeedSeekerNPC::Outlook o =
          SeedSeekerNPC::Ahead(seeker->harvestInterval, seeker->CycleLength(), seeker->nowVitality,
                               seeker->needVitality);
      // A seeker that cannot pay for the current cycle gets a return line only.
      if (o.findComing)
        out.push_back({"SeekerFind", "", kBagIcon,
                       fv::TranslationService::Get("ForecastSeekerFind"), false, o.untilFind, 1,
                       true});
      out.push_back({"SeekerReturn", "", "ui/nav_seeker_1.svg",
                     fv::TranslationService::Get("ForecastSeekerBack"), false, o.untilHome, 1,
                     true});
      // Finds already in the bag add no line of their own while the seeker is away.
      return;
    }
    // A seeker in the scene answers from its own list; the store is read only when there is none.
    // The time of 0 means the finds can be collected now.
    if (seeker ? !seeker->getSeeds.empty() : StoredFindsWait())
      out.push_back({"SeekerReturn", "", kBagIcon,
                     fv::TranslationService::Get("ForecastSeekerBack"), false, 0, 1, true});
  }
  // The result of Load is not used here; faults reach the caller through the errors list.
  void LoadContent(std::vector<std::string>& errors) override { SeekerContent::Load(errors); }
  // The seeker's signpost opens the map.
  std::vector<std::string> Opens() const override { return {SignName(SignType::ToSeek)}; }
  // The name is ignored because Opens lists a single signpost. Without a panel the call does
  // nothing.
  void Open(const std::string&) override {
    if (UISeedSeekerPanel* p = UIMrg::Find(&UIMrg::seedSeekerPanel)) p->Active();
  }
  std::vector<StoredKey> Keys() const override { return SeekerRecord::Keys(); }
  void Build(MainSceneContext& ctx) override { BuildSeeker(ctx); }

 private:
  static constexpr const char* kBagIcon = "ui/seed_bag.svg";
};

}  // namespace

GameModule& SeekerModule() {
  // Created at the first call; later calls return the same object.
  static Module module;
  return module;
}

}  // namespace flint
