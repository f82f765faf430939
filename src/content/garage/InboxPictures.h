#pragma once
#include <array>
#include <functional>
#include <memory>

#include "content/city/CityScene.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace dd {

class Engine;
class RenderTarget;
struct Sprite;

// The inbox messages' pictures: each a view of the game's own city with one of its cars at
// the place the message speaks of (the spawn, a rare car's spot, a radar, a zone ...), drawn
// once into one sheet kept on "MainGame" when the inbox first opens. Headless there is no
// picture to take; the sprites stay blank.
class InboxPictures : public Component {
 public:
  static constexpr int kColumns = 3;
  static constexpr int kCellW = 384, kCellH = 216;  // the message box's 16:9
  static constexpr int kPictures = 9;               // one per message, 1..9

  std::shared_ptr<RenderTarget> sheet;
  bool taken = false;  // once the booth has drawn
  // The city the pictures are taken in (the world's, shared with the intro and the world).
  std::function<city::PreparedCity()> city;

  // Message 1..9's picture (null for other numbers).
  std::shared_ptr<Sprite> picture(int message);
  // Builds the booth once: the city's pieces around each place far below the garage, a car
  // at each and a camera drawing into its cell; the booth removes itself once they have drawn.
  void takePictures(Engine& engine);
  size_t sheetBytes() const;

 private:
  std::array<std::shared_ptr<Sprite>, kPictures> sprites_;
  Ref<GameObject> booth_;  // while it draws
  void layOut();
};

// The pictures on "MainGame", made there on first use (not taken until takePictures).
InboxPictures& inboxPictures(Engine& engine);

// On the inbox panel: its first showing takes the pictures (a hitch once, where the player
// expects a screen to open, rather than in every garage visit's loading).
class InboxPictureTaker : public Behaviour {
 public:
  void onEnable() override;
};

}  // namespace dd
