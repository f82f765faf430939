#include "content/scenes/FallingPost.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"

namespace dd {

void FallingPost::start() {
  GameObject& post = gameObject();
  for (Collider* c : post.getAll<Collider>()) c->setEnabled(false);
  post.setTag("props");
  post.setLayer(layers::kProps);
  auto& body = post.add<RigidBody>();
  body.mass = massKg;
  body.startAsleep = true;  // a thin post would not stand on its own foot for long
  auto& box = post.add<BoxCollider>();
  box.size = sizeM;
  box.center = {0, sizeM.y / 2, 0};
}

}  // namespace dd
