#pragma once
#include <functional>
#include <memory>

namespace dd {

class GameObject;
struct Sprite;

// Fills the message panel ("MessageMenu", an empty UI object filling the screen): the list
// of messages, the box that shows the one picked, the counter and the three links to the
// publisher's pages. The inbox components go on `mainMenu` ("MAINMENU"), whose `addMessage`
// gets the nine message templates; the list starts with a few of them. `withTestButton`
// adds the button that adds a random message (the developer panel's). `onBack` runs when the
// player leaves the panel. `pictureOf` gives message 1..9's picture (none without it).
void fillMessageMenu(GameObject& panel, GameObject& mainMenu, bool withTestButton, std::function<void()> onBack,
                     const std::function<std::shared_ptr<Sprite>(int)>& pictureOf = {});

// The number of message templates (1..kMessageCount in `addMessage`'s list).
inline constexpr int kMessageCount = 9;

}  // namespace dd
