#pragma once
// A panel that opens over another one (the dish choice over a worker, a recipe over the pot)
// hides the panel under it for as long as it is shown.

#include "platform/core/Component.h"
#include "ui/PanelCover.h"

namespace flint {

class CoverBelowWhileShown : public fv::Component {
 public:
  const char* TypeName() const override { return "CoverBelowWhileShown"; }
  void OnEnable() override;
  void OnDisable() override;

 private:
  PanelCover cover_;
};

}  // namespace flint
