#pragma once
// Draws a Sprite at its object's Transform in the world.

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Redraw.h"
#include "platform/render/SortingLayer.h"
#include "platform/render/Sprite.h"

namespace fv {

class Camera;

// A sprite placed by its object's Transform: the sprite's pivot sits on the position, its
// authored size is scaled by 1/100 unit a pixel and the lossy scale, and it turns with the
// rotation. Drawn by every camera that sees it, sorted by layer, order in layer, creation.
class SpriteRenderer : public Component {
 public:
  SpriteRenderer();
  explicit SpriteRenderer(std::shared_ptr<Sprite> sprite);
  ~SpriteRenderer() override;
  const char* TypeName() const override { return "SpriteRenderer"; }

  // Every live renderer in creation order (enabled or not).
  static const std::vector<SpriteRenderer*>& all() { return all_; }

  const std::shared_ptr<Sprite>& sprite() const { return sprite_; }
  void SetSprite(std::shared_ptr<Sprite> sprite) { Redraw::Assign(sprite_, std::move(sprite)); }
  // Tint; its alpha fades the sprite.
  Color color() const { return color_; }
  void SetColor(Color c) { Redraw::Assign(color_, c); }
  float alpha() const { return color_.a; }
  void SetAlpha(float a) { Redraw::Assign(color_.a, a); }
  bool flipX() const { return flipX_; }
  void SetFlipX(bool f) { Redraw::Assign(flipX_, f); }
  bool flipY() const { return flipY_; }
  void SetFlipY(bool f) { Redraw::Assign(flipY_, f); }
  int sortingLayer() const { return sortingLayer_; }
  void SetSortingLayer(int layer) { Redraw::Assign(sortingLayer_, layer); }
  void SetSortingLayerName(std::string_view name) { SetSortingLayer(SortingLayer::FromName(name)); }
  int sortingOrder() const { return sortingOrder_; }
  void SetSortingOrder(int order) { Redraw::Assign(sortingOrder_, order); }

  // Overrides the drawn size (world units, before the Transform's scale); otherwise the
  // sprite's authored size decides.
  void SetSize(Vector2 worldSize) {
    Redraw::Assign(size_, worldSize);
    Redraw::Assign(hasSize_, true);
  }
  void ClearSize() { Redraw::Assign(hasSize_, false); }
  // 0..1 of the sprite drawn, from its left edge, the rest left out: a bar's fill cut at its
  // value keeps the picture's size, so its rounded end keeps inside the bar's (squeezed to a
  // sliver, it stood out of it). Values outside are clamped; 1 draws it whole.
  float fillAmount() const { return fillAmount_; }
  void SetFillAmount(float amount);
  // The drawn size in world units before the Transform's scale.
  Vector2 size() const;

  // The world-space box around the drawn sprite (rotation included). Empty without a sprite.
  Rect bounds() const;
  // The same during a read-only pass over every renderer (see Transform::PoseIn).
  Rect BoundsIn(uint64_t pass) const;
  // Whether any camera saw it at the last visibility pass.
  bool isVisible() const { return visible_; }
  // Drawn and considered for visibility: enabled, active, with a sprite.
  bool isDrawn() const { return sprite_ && isActiveAndEnabled(); }
  // The creation sequence, the last sorting key.
  uint64_t creationSequence() const { return sequence_; }

  // Draws through `camera` (RenderSystem calls this in sorted order).
  void Draw(const Camera& camera);

 private:
  Rect WorkOutBounds() const;
  mutable Rect bounds_{};
  mutable unsigned long boundsAt_ = 0;  // Redraw::changes() when bounds_ was worked out
  mutable bool boundsKnown_ = false;
  friend class RenderSystem;
  std::shared_ptr<Sprite> sprite_;
  Color color_{};
  bool flipX_ = false, flipY_ = false;
  int sortingLayer_ = SortingLayer::kDefault;
  int sortingOrder_ = 0;
  Vector2 size_{};
  bool hasSize_ = false;
  float fillAmount_ = 1;
  bool visible_ = false;
  uint64_t sequence_ = 0;
  static inline std::vector<SpriteRenderer*> all_;
  static inline uint64_t nextSequence_ = 0;
  static const bool kResetWithEngine;  // creation order starts afresh with a reset engine
};

}  // namespace fv
