#pragma once
// A strip advertisement kept on screen while play goes on.

namespace fv {

// The banner sizes and places the network offers.
enum class AdSize { AdaptiveFullWidth };
enum class AdPosition { Bottom };

// One banner. Loading shows it; Hide and Show keep it loaded.
class BannerView {
 public:
  virtual ~BannerView() = default;

  virtual void LoadAd() = 0;
  virtual void Show() = 0;
  virtual void Hide() = 0;
  virtual bool IsShowing() const = 0;
  virtual void Destroy() = 0;
};

}  // namespace fv
