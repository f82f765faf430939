#pragma once

namespace dd {

class Engine;
class GameObject;

// Dresses a car tree as the owned car: the wheel model, the suspension lift and the camber
// it gives, the body paint (the shared material itself) and the three wheel paints (copies
// in slots 0, 2 and 5). The world's spawn and the garage display dress the same way.
void dressOwnedCar(Engine& engine, GameObject& car);

}  // namespace dd
