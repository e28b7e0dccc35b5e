#include <gtest/gtest.h>

#include "foundation/Modules.h"
#include "platform/core/Log.h"
#include "scenes/ModuleList.h"

namespace flint {
namespace {

struct Claims : GameModule {
  Claims(const char* name, std::vector<std::string> taps, std::vector<std::string> opens)
      : name_(name), taps_(std::move(taps)), opens_(std::move(opens)) {}
  const char* Name() const override { return name_; }
  std::vector<std::string> Taps() const override { return taps_; }
  std::vector<std::string> Opens() const override { return opens_; }
  void Open(const std::string& what) override { opened.push_back(what); }
  std::vector<std::string> opened;

 private:
  const char* name_;
  std::vector<std::string> taps_, opens_;
};

// Two modules claiming one name is an authoring fault the registry names at once; the module
// listed first keeps it, so the build order decides and nothing is answered twice.
TEST(ModulesTest, AClaimMadeTwiceKeepsTheFirstOwnerAndSaysWhich) {
  Claims first("first", {"Rock"}, {"Cave"}), second("second", {"Rock"}, {"Cave", "Hill"});
  fv::Log::StartCapture();
  Modules::Install({&first, &second});
  EXPECT_EQ(Modules::TapOwner("Rock"), &first);
  EXPECT_EQ(Modules::OpenOwner("Hill"), &second);
  EXPECT_TRUE(Modules::Open("Cave"));
  EXPECT_FALSE(Modules::Open("Sea")) << "nobody opens it";
  EXPECT_EQ(first.opened, std::vector<std::string>{"Cave"});
  EXPECT_TRUE(second.opened.empty());
  EXPECT_TRUE(fv::Log::CapturedContains(
      fv::LogLevel::Error, "the tap tag \"Rock\" is claimed by the modules first and second"));
  EXPECT_TRUE(fv::Log::CapturedContains(fv::LogLevel::Error, "the opening \"Cave\""));
  fv::Log::StopCapture();
  Modules::Install(GameModuleList());
}

}  // namespace
}  // namespace flint
