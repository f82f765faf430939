#pragma once

namespace dd {

class Engine;
class GameObject;

// Dresses a car tree as the owned car: the wheel model, the suspension lift and the camber
// it gives, the body paint (the shared material itself) and the three wheel paints (copies
// in slots 0, 2 and 5). The world's spawn and the garage display dress the same way.
void dressOwnedCar(Engine& engine, GameObject& car);
// The body raised by `lift` and the wheels leaning with it (left lift x 7 degrees, right
// the opposite), as dressing and the suspension panel both set them.
void applyLift(GameObject& car, float lift);
// Every camber node at local x `width`: the car's parts put 0 at the stock track and +x
// outward on both sides.
void applyWidth(GameObject& car, float width);

}  // namespace dd
