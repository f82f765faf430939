// The garage's pictures drawn by real GL (under Xvfb with Mesa's software rasteriser): every
// car of the shop and every inbox message shows a picture with something in it, even when
// the garage was left before the inbox's pictures could be drawn.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <unistd.h>

#include "app/Platform.h"
#include "content/Scenes.h"
#include "content/garage/CarPictures.h"
#include "content/garage/InboxPictures.h"
#include "content/garage/ShopCars.h"
#include "engine/core/Engine.h"
#include "engine/render/Texture.h"
#include "engine/render/Window.h"
#include "engine/render/gl/GLRenderer.h"
#include "engine/render/VirtualDisplay.h"
#include "engine/ui/Sprite.h"
#include "menus/MenuRequests.h"
#include "menus/mainGUI.h"
#include "state/GameConstants.h"

extern "C" void __lsan_disable() __attribute__((weak));
extern "C" void __lsan_enable() __attribute__((weak));

namespace dd::test {
namespace {

constexpr int kMinColours = 24;  // a flat or never drawn cell has one; a car in a street has hundreds
constexpr int kWaitFrames = 30;  // the menu's 0.3 s wait and its panel shown

class GaragePictures : public ::testing::Test {
 protected:
  // The system's GL libraries keep allocations past their shutdown: not ours to free.
  GaragePictures() {
    if (__lsan_disable) __lsan_disable();
  }
  ~GaragePictures() override {
    engine_.reset();
    std::filesystem::remove_all(dataDir_);
    if (__lsan_enable) __lsan_enable();
  }

  void SetUp() override {
    std::string why;
    if (!ensureDisplay(why)) GTEST_SKIP() << "no X server for GL tests: " << why;
    dataDir_ = std::filesystem::temp_directory_path() / ("dd_garage_pictures_" + std::to_string(::getpid()));
    std::filesystem::remove_all(dataDir_);
    std::filesystem::create_directories(dataDir_);
    LaunchOptions o;
    o.width = 640;
    o.height = 360;
    o.dataDir = dataDir_.string();
    o.checkUrl = "http://127.0.0.1:9/";
    engine_ = std::make_unique<Engine>(o);
    engine_->log().setEcho(false);
    installPlatform(*engine_, true);
    ASSERT_NE(engine_->system<WindowSystem>(), nullptr) << "no GL window";
    registerScenes(*engine_);
    loadGarage();
  }

  Engine& e() { return *engine_; }
  void frames(int n) {
    for (int i = 0; i < n; ++i) e().frame(1.0f / 60);
  }
  void loadGarage() {
    e().scenes().load(BuildIndex::Garage);
    e().scenes().finishFrameLoads();
    frames(2);
    menu().OpenMenu(menu::kFirstStartSeen);
    frames(kWaitFrames);
  }
  mainGUI& menu() { return *e().find("MAINMENU")->get<mainGUI>(); }

  // How many colours the sprite's cell of its sheet holds, read back from GL (0: never drawn).
  int coloursOf(const Sprite& s) {
    std::vector<uint8_t> rgba;
    if (!s.target || !e().system<WindowSystem>()->renderer().readTarget(*s.target, rgba)) return 0;
    const int w = s.target->width, h = s.target->height;
    std::set<uint32_t> seen;
    for (int y = int(s.uvRect.y * h); y < int(s.uvRect.w * h); ++y)
      for (int x = int(s.uvRect.x * w); x < int(s.uvRect.z * w); ++x) {
        const uint8_t* p = &rgba[(size_t(y) * w + x) * 4];
        seen.insert(uint32_t(p[0]) << 16 | uint32_t(p[1]) << 8 | p[2]);
      }
    return int(seen.size());
  }
  void expectInboxPicturesDrawn() {
    for (int m = 1; m <= InboxPictures::kPictures; ++m) {
      auto s = inboxPictures(e()).picture(m);
      ASSERT_NE(s, nullptr) << m;
      EXPECT_GE(coloursOf(*s), kMinColours) << "message " << m << "'s picture is blank";
    }
  }

  std::filesystem::path dataDir_;
  std::unique_ptr<Engine> engine_;
};

TEST_F(GaragePictures, EveryShopCarAndInboxMessageHasAPicture) {
  for (const ShopCar& car : shopCars()) {
    auto s = carPictures(e()).picture(car.number);
    ASSERT_NE(s, nullptr) << car.number;
    EXPECT_GE(coloursOf(*s), kMinColours) << "car " << car.number << "'s picture is blank";
  }
  menu().OpenMenu(menu::kOpenMessages);
  frames(kWaitFrames);
  ASSERT_TRUE(menu().MessageMenu->activeInHierarchy());
  expectInboxPicturesDrawn();
}

// The garage left while the inbox's booth stood there undrawn: the next showing takes them.
TEST_F(GaragePictures, AnInboxBoothGoneBeforeItDrewLeavesThePicturesToTheNextShowing) {
  inboxPictures(e()).takePictures(e());
  GameObject* booth = e().find("InboxBooth");
  ASSERT_NE(booth, nullptr);
  booth->setActive(false);  // undrawn, then taken by a scene change
  e().destroy(*booth);
  frames(2);
  menu().OpenMenu(menu::kOpenMessages);
  frames(kWaitFrames);
  expectInboxPicturesDrawn();
}

}  // namespace
}  // namespace dd::test
