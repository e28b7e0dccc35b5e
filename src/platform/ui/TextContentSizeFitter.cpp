/*
 * Resizes boxes to their labels' preferred width when the text changes, using a list that
 * constructors and destructors keep current for FitAll.
 */
#include "platform/ui/TextContentSizeFitter.h"

#include <algorithm>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace fv {
namespace {

std::vector<TextContentSizeFitter*>& All() {
  // Created on first use, so it exists before the first fitter registers.
  static std::vector<TextContentSizeFitter*> list;
  return list;
}

}  // namespace

TextContentSizeFitter::TextContentSizeFitter() {
  All().push_back(this);
}

TextContentSizeFitter::~TextContentSizeFitter() {
  std::erase(All(), this);
}

void TextContentSizeFitter::Fit() {
  Text* target = m_targetText.get();
  if (!target || target->text() == m_old) return;
  auto* rt = dynamic_cast<RectTransform*>(transform());
  if (!rt) return;
  // Recorded only once a rectangle is found, so an attempt without one is retried later.
  m_old = target->text();
  rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, target->preferredWidth());
}

void TextContentSizeFitter::FitAll() {
  for (TextContentSizeFitter* f : All())
    if (f->isActiveAndEnabled() && !f->gameObject()->destroyPending()) f->Fit();
}

}  // namespace fv
