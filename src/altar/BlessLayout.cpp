// The blessing's icon and countdown, under the resource counters at the top right.

#include "altar/Bless.h"
#include "altar/BlessRecord.h"
#include "foundation/Forecast.h"
#include "foundation/GameModule.h"
#include "platform/core/GameObject.h"
#include "platform/text/TranslationService.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "ui/MainSceneContext.h"
#include "ui/UiKit.h"

namespace flint {
namespace {

std::string Icon() {
  return Bless::kIcons[static_cast<size_t>(Bless::StoredType())];
}

void BuildBless(MainSceneContext& ctx) {
  auto* bless = ctx.managers->gameObject()->AddComponent<Bless>();
  for (int i = 0; i < kBlessTypeCount; ++i)
    bless->blessSprite[static_cast<size_t>(i)] = Bless::kIcons[static_cast<size_t>(i)];
  // The counters end 340 units below the top edge; the icon sits just under them.
  fv::Image* icon = kit::Image(ctx.mainScreen, "BlessIcon", bless->blessSprite[0], kit::kTopRight,
                               {-140, -440}, {150, 150});
  icon->SetPreserveAspect(true);
  icon->SetRaycastTarget(false);
  fv::Image* plate = kit::Image(icon->transform(), "TimePlate", "ui/counter_bg.svg", kit::kBottom,
                                {0, -30}, {200, 64});
  plate->SetRaycastTarget(false);
  // Clear of the plate's round ends, which "4min 56s" touched.
  bless->timeText = kit::Label(plate->transform(), "BlessTime", "", 38, kit::colors::kCream,
                               fv::TextAnchor::MiddleCenter, kit::kCenter, {0, 0}, {164, 60});
  bless->icon = icon;
  // Hidden until the blessing's start says one runs and has written its time: a scene's first
  // frame can be drawn before its components start, and would flash an empty countdown.
  icon->gameObject()->SetActive(false);
}

// When the stored blessing's wait ends, as the blessing reads it at start; none for nothing waited
// for.
std::optional<fv::DateTime> EndOfBless(const fv::DateTime& now) {
  const std::optional<Common::Wait> wait = Bless::StoredWait(now);
  return wait ? Forecast::Due(*wait) : std::nullopt;
}

class Module final : public GameModule {
 public:
  const char* Name() const override { return "blessing"; }
  // The blessing's kind and end are stored when it is granted; an ended one is nothing to wait
  // for, so only one that still runs is listed.
  void Upcoming(const fv::DateTime& now, std::vector<ForecastLine>& out) const override {
    const std::optional<fv::DateTime> end = EndOfBless(now);
    if (end && *end > now)
      out.push_back({"Blessing", "", Icon(), fv::TranslationService::Get("ForecastBlessing"), true,
                     Forecast::SecondsTo(end, now)});
  }
  void BecameReady(const fv::DateTime& since, const fv::DateTime& now,
                   std::vector<ForecastLine>& out) const override {
    if (Forecast::Within(EndOfBless(now), since, now))
      out.push_back({"Blessing", "", Icon(), fv::TranslationService::Get("SummaryBlessing")});
  }
  std::vector<StoredKey> Keys() const override { return BlessRecord::Keys(); }
  void Build(MainSceneContext& ctx) override { BuildBless(ctx); }
};

}  // namespace

GameModule& BlessingModule() {
  static Module module;
  return module;
}

}  // namespace flint
