/*
 * Grows a box to the preferred height of its text. Hold records the authored height and clears the
 * remembered width so the next Fit measures; Fit runs on enable and in each late update, returning
 * early while text and width are unchanged.
 */
#include "ui/BodyBox.h"

#include <algorithm>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace flint {

namespace {
// Lines measured at one pixel per unit round up a few pixels at other sizes.
constexpr float kSlack = 1.12f;
}  // namespace

void BodyBox::Hold(fv::Text* text, float padding) {
  text_ = text;
  padding_ = padding;
  if (auto* box = dynamic_cast<fv::RectTransform*>(transform()))
    authoredHeight_ = box->sizeDelta().y;
  if (!text_) return;
  text_->SetMinFontSize(text_->fontSize());
  text_->SetHorizontalOverflow(fv::Text::HorizontalWrap::Wrap);
  fittedWidth_ = -1;
}

void BodyBox::Fit() {
  auto* box = dynamic_cast<fv::RectTransform*>(transform());
  if (!box || !text_ || !text_->rectTransform()) return;
  fv::RectTransform* line = text_->rectTransform();
  const float width = line->rect().width;
  if (text_->text() == fitted_ && width == fittedWidth_) return;
  fitted_ = text_->text();
  fittedWidth_ = width;
  const float needed = text_->preferredHeight() * kSlack;
  // With an authored height of 60, padding 10 and a preferred height of 50, needed is 56, so the
  // box becomes 76 tall and the line keeps 56. A shorter text leaves the box at 60.
  const float height = std::max(authoredHeight_, needed + 2 * padding_);
  box->SetSizeDelta({box->sizeDelta().x, height});
  line->SetSizeDelta({line->sizeDelta().x, height - 2 * padding_});
}

void BodyBox::FitAll() {
  fv::Scene* scene = fv::SceneManager::ActiveScene();
  if (!scene) return;
  std::vector<BodyBox*> boxes;
  scene->CollectObjectsOfType(boxes, true);
  for (BodyBox* b : boxes) b->Fit();
}

}  // namespace flint
