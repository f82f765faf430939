#pragma once
#include <memory>

#include <glm/glm.hpp>

namespace dd {

class Texture;
struct Sprite;

// The missions' pictures, painted in code once per process and shared.
namespace missionart {

// What a reward picture shows.
enum class Item { ElectronicKey, CarKey, KeyCard, RepairKit, Score, Money };

// The colour of a key kind (2, 3, 4; others grey), on icons and in the HUD.
glm::vec4 keyColour(int kind);
// The floating sign over a parked car: a disc in the kind's colour with the key drawn on it.
std::shared_ptr<Texture> keySign(int kind);
// The sign of a car that can no longer be taken: a red disc, crossed.
std::shared_ptr<Texture> offSign();
// A soft glow ring that marks a rare car's sign.
std::shared_ptr<Texture> rareHalo();
// The start zone's ring on the ground, white (tinted by its material).
std::shared_ptr<Texture> groundRing();
// A reward item on a rounded tile.
std::shared_ptr<Sprite> item(Item which);
// The side view of car `number` in its paint, nose to the right.
std::shared_ptr<Sprite> carSideView(int number);

}  // namespace missionart
}  // namespace dd
