// The inventory views: the warehouse behind its main-screen button, the food choice over the
// worker panel, and the statistics book in the elders' home.

#include "ads/FailWait.h"
#include "cooking/InventoryContent.h"
#include "cooking/Item.h"
#include "cooking/ItemCell.h"
#include "cooking/ItemClass.h"
#include "cooking/UISelectFoodPanel.h"
#include "cooking/UIStatisticsPanel.h"
#include "cooking/UIWarehousePanel.h"
#include "economy/EconomyContent.h"
#include "economy/UINPCDetail.h"
#include "foundation/BackManager.h"
#include "foundation/GameModule.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "ui/CoverBelowWhileShown.h"
#include "ui/MainSceneContext.h"
#include "ui/PanelShell.h"
#include "ui/UIMainPanel.h"
#include "ui/UIMrg.h"
#include "ui/UiKit.h"

namespace flint {
namespace {

using fv::TextAnchor;
using kit::colors::kCream;
using kit::colors::kInk;

// Entries in the boxes and the book are a little smaller than in the choice panels, so three
// rows fit the tallest box and four rows a page.
constexpr float kBoxEntryScale = 0.85f;
constexpr float kBookEntryScale = 0.9f;
// The distance between tab centres. The tabs themselves are 12 narrower, 164, which leaves a gap
// of 12 between neighbours.
constexpr float kTabWidth = 176.0f;

void Click() {
  if (BackManager* audio = BackManager::Instance()) audio->PlaySound("Click", 1.0f);
}

// Builds a tab and a box for each category in inventory.json, with every listed item as an entry
// whether or not it is in stock. The boxes all hang from the same spot, so they overlap, and
// UIWarehousePanel::ShowClass is what a tab calls to pick one.
void BuildWarehouse(MainSceneContext& ctx) {
  auto* p = kit::DimmedPanel<UIWarehousePanel>(
      ctx, "WarehousePanel", {UIWarehousePanel::kWindowWidth, 1100}, "WarehouseTitle");
  fv::Transform* w = p->win;
  const auto& boxes = InventoryContent::Get().warehouse;
  fv::Ref<UIWarehousePanel> ref(p);
  // Centres the row of tabs on the window: with four boxes it starts at -(4 - 1) / 2 * 176 = -264
  // and ends at 264. The size is made a float before 1 is taken off, since an unsigned 0 - 1 would
  // wrap round when there are no boxes.
  const float tabsLeft = -(static_cast<float>(boxes.size()) - 1) / 2.0f * kTabWidth;
  for (size_t i = 0; i < boxes.size(); ++i) {
    const WarehouseBox& def = boxes[i];
    // Captured by value, so each tab keeps its own number. It is the box's position in tabList and
    // itemClassList, which are filled in the same order by this loop.
    const int index = static_cast<int>(i);
    fv::Button* tab = kit::Button(w, "Tab" + def.name, "ui/tab_off.svg", kit::kTop,
                                  {tabsLeft + static_cast<float>(i) * kTabWidth, -200},
                                  {kTabWidth - 12, 130}, [ref, index] {
                                    Click();
                                    if (ref) ref->ShowClass(index);
                                  });
    // The picture covers much of the tab, so it must not catch the tap meant for the button under
    // it.
    kit::Image(tab->transform(), "Icon", def.icon, kit::kCenter, {0, 4}, {92, 92})
        ->SetRaycastTarget(false);
    // Keeps the button's own Image rather than the button, so the tab's background can be changed.
    // Every tab starts with the off picture.
    p->tabList.push_back(tab->gameObject()->GetComponent<fv::Image>());

    // The position given here is provisional; it is set again below, once the pivot has moved. The
    // size is worked out from the full number of listed items.
    fv::Image* bg = kit::Image(w, def.name, "ui/box_bg.svg", kit::kTop, {0, 0},
                               ItemClass::BoxSize(static_cast<int>(def.items.size())));
    // With the pivot on the top edge, the box's top stays at kBoxTop whatever its height, and a
    // taller box grows downwards.
    bg->rectTransform()->SetPivot({0.5f, 1});
    bg->rectTransform()->SetAnchoredPosition({0, -UIWarehousePanel::kBoxTop});
    auto* box = bg->gameObject()->AddComponent<ItemClass>();
    box->rectTransform = bg->rectTransform();
    fv::Image* plate = kit::Image(bg->transform(), "CaptionPlate", "ui/counter_bg.svg", kit::kTop,
                                  {0, -42}, {380, 64});
    plate->SetRaycastTarget(false);
    // The category's name serves as translation name for the caption here, and also names the tab
    // and box objects above.
    kit::Localized(plate->transform(), "Caption", def.name, 38, kCream, TextAnchor::MiddleCenter,
                   kit::kCenter, {0, 0}, {360, 60});
    for (ItemData* item : def.items) {
      Item* entry =
          kit::ItemCell(bg->transform(), item, {.showVitality = item->type == ItemType::Food});
      // Scales the whole cell, picture and texts together, so its parts keep their places relative
      // to each other.
      entry->transform()->SetLocalScale({kBoxEntryScale, kBoxEntryScale, 1});
      box->itemList.push_back(entry);
    }
    p->itemClassList.push_back(box);
  }
  // Centred halfway down the empty window's content area: kBoxTop below the top edge, then half of
  // kEmptyHeight.
  fv::Text* empty = kit::Localized(
      w, "Empty", "NothingStored", 44, kit::colors::kBrown, TextAnchor::MiddleCenter, kit::kTop,
      {0, -UIWarehousePanel::kBoxTop - UIWarehousePanel::kEmptyHeight / 2}, {800, 200});
  empty->gameObject()->SetActive(false);
  p->empty = empty->gameObject();
  ctx.uiMrg->warehousePanel = p;
}

// Builds the food choice from three parts: an entry for each food in the catalogue, an ad entry
// that gives vitality, and a block shown in place of the dishes when there are none. The ad entry
// has the size of an item cell, so it can take a place among them.
void BuildSelectFood(MainSceneContext& ctx) {
  auto* p = kit::DimmedPanel<UISelectFoodPanel>(ctx, "SelectFoodPanel", {980, 1100}, "FoodTitle");
  // The dishes fit a window smaller than the worker's, which would frame it with a second ribbon
  // and close button.
  p->gameObject()->AddComponent<CoverBelowWhileShown>();
  fv::Transform* w = p->win;
  // The catalogue owns the items and the cells borrow plain pointers, so it must outlive the
  // panel. With isCanUse set, a tap on a cell takes the branch of Item::Selected that requires
  // stock.
  for (const auto& item : EconomyContent::Get().items)
    if (item->type == ItemType::Food)
      p->foodList.push_back(kit::ItemCell(w, item.get(), {.isCanUse = true, .showVitality = true}));
  fv::Ref<UISelectFoodPanel> ref(p);
  fv::Button* ad = kit::Button(w, "AdItem", "ui/reward_slot.svg", kit::kCenter, {0, 0},
                               {kit::kItemCellSize, kit::kItemCellSize}, [ref] {
                                 if (ref) ref->ViewAd();
                               });
  kit::Image(ad->transform(), "VitalityIcon", "ui/icon_vitality.svg", kit::kCenter, {0, 14},
             {110, 110})
      ->SetRaycastTarget(false);
  kit::Image(ad->transform(), "VideoIcon", "ui/icon_video.svg", kit::kTopLeft, {44, -40}, {64, 64})
      ->SetRaycastTarget(false);
  // Like the two pictures above, the label ignores taps, so the whole entry acts as one button.
  kit::Localized(ad->transform(), "Name", "WatchForVitality", 32, kInk, TextAnchor::MiddleCenter,
                 kit::kBottom, {0, -32}, {kit::kNameWidth, 56})
      ->SetRaycastTarget(false);
  p->adItem = ad->gameObject();
  AddFailWait(ad);

  // The pot, the note and the button share this parent, so a single SetActive shows or hides them
  // together.
  fv::RectTransform* nothing = kit::Rect(w, "Nothing", kit::kCenter, {0, -40}, {800, 640});
  kit::Image(nothing, "Pot", "scenery/cooking_pot.svg", kit::kCenter, {0, 170}, {240, 200})
      ->SetRaycastTarget(false);
  kit::Localized(nothing, "Note", "NoFood", 44, kInk, TextAnchor::MiddleCenter, kit::kCenter,
                 {0, -10}, {760, 130});
  kit::CaptionButton(nothing, "CookButton", "ui/button_orange.svg", "GoCook", kit::kCenter,
                     {0, -180}, {360, 120}, [ref] {
                       if (ref) ref->ToCooking();
                     });
  nothing->gameObject()->SetActive(false);
  p->nothing = nothing->gameObject();
  ctx.uiMrg->selectFoodPanel = p;
}

// Creates the entries of every page at once, in book order, and leaves it to the panel to show one
// page of them at a time. Turning a page therefore builds nothing new, but itemList must keep the
// order of the book for page numbers to match.
void BuildStatistics(MainSceneContext& ctx) {
  constexpr int kColumns = 4;
  constexpr float kCellWidth = 215.0f, kCellHeight = 255.0f, kFirstRow = 380.0f;
  auto* p = kit::DimmedPanel<UIStatisticsPanel>(ctx, "StatisticsPanel", {1000, 1400}, "BookTitle",
                                                {.window = "ui/book_bg.svg"});
  fv::Transform* w = p->win;
  const auto& entries = InventoryContent::Get().book;
  for (size_t i = 0; i < entries.size(); ++i) {
    // The cover hides an item not found yet; Item::JudgeUnknown takes it off once the item has a
    // stored count.
    Item* entry = kit::ItemCell(w, entries[i], {.showCover = true});
    // The position restarts on each page, so entry kPageSize lies exactly over entry 0. Entry 5 is
    // column 1, row 1: x = (1 - 1.5) * 215 = -107.5 and y = 380 - 255 = 125.
    const int cell = static_cast<int>(i) % UIStatisticsPanel::kPageSize;
    const int col = cell % kColumns, row = cell / kColumns;
    auto* rect = static_cast<fv::RectTransform*>(entry->transform());
    rect->SetAnchoredPosition({(static_cast<float>(col) - (kColumns - 1) / 2.0f) * kCellWidth,
                               kFirstRow - static_cast<float>(row) * kCellHeight});
    rect->SetLocalScale({kBookEntryScale, kBookEntryScale, 1});
    p->itemList.push_back(entry);
  }
  fv::Ref<UIStatisticsPanel> ref(p);
  p->prevBtn =
      kit::Button(w, "PrevPage", "ui/arrow_right.svg", kit::kBottom, {-220, 95}, {110, 90}, [ref] {
        Click();
        if (ref) ref->PrevPage();
      });
  // Both buttons use the right-pointing arrow; a negative x scale turns this one to the left.
  p->prevBtn->transform()->SetLocalScale({-1, 1, 1});
  p->pageText = kit::Label(w, "Page", "", 44, kInk, TextAnchor::MiddleCenter, kit::kBottom, {0, 95},
                           {240, 70});
  p->nextBtn =
      kit::Button(w, "NextPage", "ui/arrow_right.svg", kit::kBottom, {220, 95}, {110, 90}, [ref] {
        Click();
        if (ref) ref->NextPage();
      });
  // In a right-to-left language the pages turn the other way: the arrows swap sides and turn.
  for (fv::Button* b : {p->prevBtn, p->nextBtn})
    b->gameObject()->GetComponent<fv::Image>()->SetFlipWhenMirrored(true);
  ctx.uiMrg->statisticsPanel = p;
}

void BuildInventory(MainSceneContext& ctx) {
  BuildWarehouse(ctx);
  BuildStatistics(ctx);
  BuildSelectFood(ctx);
  // The elders' home, which keeps the book, named at its foot like every building.
  if (fv::Transform* home = ctx.areas[0]->Find("EldersHome"))
    kit::NamePlate(ctx.worldLabels, "EldersHomeName", "EldersHome", home, {-0.1f, -1.95f});
}

class Module final : public GameModule {
 public:
  const char* Name() const override { return "inventory"; }
  // The elders' home keeps the book of every item found.
  std::vector<std::string> Taps() const override { return {"Home"}; }
  // Taps lists a single name, so the tapped one is not examined.
  void OnTap(const std::string&, fv::GameObject&) override {
    if (UIStatisticsPanel* book = UIMrg::Find(&UIMrg::statisticsPanel)) book->Active();
  }
  // The inventory views list catalogue items, so they load after it.
  void LoadContent(std::vector<std::string>& errors) override { InventoryContent::Load(errors); }
  // The main screen's warehouse button, and the worker panel's Feed button.
  std::vector<std::string> Opens() const override {
    return {UIMainPanel::kOpenWarehouse, UINPCDetail::kOpenSelectFood};
  }
  // Anything other than the warehouse's name opens the food choice, which is enough for the two
  // names in Opens. A third name there needs its own branch here, or it would open the food choice
  // too.
  void Open(const std::string& what) override {
    if (what == UIMainPanel::kOpenWarehouse) {
      if (UIWarehousePanel* p = UIMrg::Find(&UIMrg::warehousePanel)) p->Active();
    } else if (UISelectFoodPanel* p = UIMrg::Find(&UIMrg::selectFoodPanel)) {
      p->Active();
    }
  }
  void Build(MainSceneContext& ctx) override { BuildInventory(ctx); }
};

}  // namespace

// Created on the first call and shared by all later ones, so the reference stays valid for callers
// that keep it.
GameModule& InventoryModule() {
  static Module module;
  return module;
}

}  // namespace flint
