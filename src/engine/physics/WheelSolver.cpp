// The wheels of every body, once per step before Bullet's: one suspension cast per wheel,
// then sub-steps that integrate a private copy of the body's velocity and each wheel's spin,
// then one summed impulse on the body. The model and its numbers are the wheel model page.
//   1. Tuning
//   2. Sprung mass shares
//   3. One body's wheels
//   4. All bodies
#include <algorithm>
#include <cmath>

#include "engine/physics/PhysicsInternal.h"

namespace dd {

namespace {

// ---------------------------------------------------------------- 1. tuning

constexpr float kStickySpeed = 0.2f;        // m/s: slower than this a held car's tyres stick
constexpr float kStickyDelay = 1.0f;        // s below kStickySpeed before rolling tyres stick
constexpr float kSubstepSpeed = 5.0f;       // m/s: below this forward speed the step is split
constexpr int kLowSpeedSubsteps = 5;        // sub-steps below kSubstepSpeed
constexpr float kMinGrip = 0.2308f;         // load share of a barely touching wheel
constexpr float kMaxLoadRatio = 3.0f;       // strut force over weight at which grip tops out
constexpr float kDrivenSlipFloor = 0.1f;    // m/s added to D of a driven or braked wheel
constexpr float kFreeSlipFloor = 4.0f;      // m/s: least D of a free-rolling wheel
constexpr float kLateralSlipFloor = 1.0f;   // m/s added to |v_long| in the sideways slip
constexpr float kMinNormalUp = 0.1f;        // hits steeper than this against the body's up miss
constexpr int kStickyPasses = 4;            // solver passes over the sticky tyres per sub-step

glm::mat3 toGlm(const btMatrix3x3& m) {
  glm::mat3 out;
  for (int c = 0; c < 3; ++c)
    for (int r = 0; r < 3; ++r) out[c][r] = m[r][c];
  return out;
}

struct WheelStep {
  WheelCollider* wheel;
  WheelCollider::Backend* state;
  glm::vec3 mount;  // wheel centre at full compression, world
  float sprung = 0;
  bool grounded = false;
  glm::vec3 point{0}, normal{0, 1, 0};
  float extension = 0;
  Collider* ground = nullptr;
  RigidBody* groundBody = nullptr;
  glm::vec3 groundVelocity{0};
  glm::vec3 applyAt{0};     // where the forces act, fixed to the body
  float compression = 0;    // j, metres from the rest extension
  glm::vec3 groundImpulse{0};
  float strutSum = 0;  // over the sub-steps: the reported strut force is their mean
  bool first = true;
  // Sticky tyres of this sub-step: the most impulse each may give, or < 0 when free.
  float stickyLong = -1, stickySide = -1;
  glm::vec3 forwardDir{0}, sideDir{0};
};

// ---------------------------------------------------------------- 2. sprung mass

// Shares of the body's weight that put the wheels' summed support under the centre of mass,
// as even as that allows (equal for a centred car).
void shareSprungMass(std::vector<WheelStep>& wheels, const std::vector<glm::vec2>& offsets,
                     float mass) {
  const size_t n = wheels.size();
  const float even = 1.0f / static_cast<float>(n);
  glm::mat3 aat(0);
  glm::vec3 a1(0);
  for (size_t i = 0; i < n; ++i) {
    glm::vec3 col(1, offsets[i].x, offsets[i].y);
    aat += glm::outerProduct(col, col);
    a1 += col * even;
  }
  aat += glm::mat3(1e-6f);  // wheels in a line: no unique answer, stay near even
  glm::vec3 lambda = glm::inverse(aat) * (glm::vec3(1, 0, 0) - a1);
  std::vector<float> share(n);
  float sum = 0;
  for (size_t i = 0; i < n; ++i) {
    share[i] = std::max(0.0f, even + glm::dot(glm::vec3(1, offsets[i].x, offsets[i].y), lambda));
    sum += share[i];
  }
  for (size_t i = 0; i < n; ++i) {
    float auto_ = sum > 0 ? share[i] / sum * mass : even * mass;
    wheels[i].sprung = wheels[i].wheel->sprungMass >= 0 ? wheels[i].wheel->sprungMass : auto_;
  }
}

// ---------------------------------------------------------------- 3. one body

struct BodyFrame {
  glm::vec3 com, up, right, forward;
  glm::mat3 invInertia;
  float invMass;
  glm::vec3 gravity;
};

// Mass a force along dir at a point sees, split among the wheels that share the work.
float effectiveMass(const BodyFrame& f, const glm::vec3& arm, const glm::vec3& dir,
                    int sharing) {
  glm::vec3 t = glm::cross(arm, dir);
  float inv = f.invMass + glm::dot(t, f.invInertia * t);
  return inv > 0 ? 1.0f / (inv * static_cast<float>(std::max(sharing, 1))) : 1.0f;
}

// Sticky tyres as velocity constraints at their force points, solved one after the other
// (a few passes) on the private velocity, which already holds this sub-step's gravity: the
// car ends the sub-step standing still where the tyres can hold it.
void holdStill(const BodyFrame& f, std::vector<WheelStep>& steps, glm::vec3& v, glm::vec3& spin,
               glm::vec3& impulse, glm::vec3& angularImpulse) {
  struct Row {
    WheelStep* step;
    glm::vec3 dir, arm;
    float mass, cap, total = 0;
  };
  std::vector<Row> rows;
  for (WheelStep& s : steps) {
    if (!s.grounded) continue;
    glm::vec3 arm = s.applyAt - f.com;
    if (s.stickyLong >= 0)
      rows.push_back({&s, s.forwardDir, arm, effectiveMass(f, arm, s.forwardDir, 1), s.stickyLong});
    if (s.stickySide >= 0)
      rows.push_back({&s, s.sideDir, arm, effectiveMass(f, arm, s.sideDir, 1), s.stickySide});
    s.stickyLong = s.stickySide = -1;
  }
  for (int pass = 0; pass < kStickyPasses && !rows.empty(); ++pass) {
    for (Row& r : rows) {
      glm::vec3 va = v + glm::cross(spin, r.arm) - r.step->groundVelocity;
      float want = std::clamp(r.total - r.mass * glm::dot(va, r.dir), -r.cap, r.cap);
      glm::vec3 p = r.dir * (want - r.total);
      r.total = want;
      v += p * f.invMass;
      spin += f.invInertia * glm::cross(r.arm, p);
      impulse += p;
      angularImpulse += glm::cross(r.arm, p);
      r.step->groundImpulse -= p;
    }
  }
}

bool inputsChanged(const WheelCollider& w) {
  const auto& s = *w.backend;
  return w.motorTorque != s.lastMotor || w.brakeTorque != s.lastBrake ||
         w.steerAngle != s.lastSteer;
}

}  // namespace

namespace {

// Brake torque opposes the spin; a stopped braked wheel stays stopped.
float spinAfter(float omega, float omegaNew, float brake) {
  if (brake > 0 && (omega == 0 || omega * omegaNew < 0)) return 0;
  return omegaNew;
}

}  // namespace

static void solveBody(PhysicsWorld::Impl& impl, RigidBody& body,
                      std::vector<WheelCollider*>& list, float h) {
  btRigidBody* rb = body.backend->body.get();
  bool anyInputChange = false;
  for (auto* w : list) anyInputChange |= inputsChanged(*w);
  if (!rb->isActive() && !anyInputChange) return;  // a parked car sleeps with its wheels
  if (anyInputChange && !body.isKinematic) rb->activate(true);

  const btTransform& xf = rb->getWorldTransform();
  glm::quat rot = glm::normalize(toGlm(xf.getRotation()));
  BodyFrame f;
  f.com = toGlm(xf.getOrigin());
  f.up = rot * glm::vec3(0, 1, 0);
  f.right = rot * glm::vec3(1, 0, 0);
  f.forward = rot * glm::vec3(0, 0, 1);
  f.invInertia = toGlm(rb->getInvInertiaTensorWorld());
  f.invMass = rb->getInvMass();
  f.gravity = body.useGravity ? *impl.gravity : glm::vec3(0);
  const float mass = f.invMass > 0 ? 1.0f / f.invMass : body.mass;
  const float g = glm::length(*impl.gravity);
  const float gAlong = std::max(0.0f, -glm::dot(*impl.gravity, f.up));
  const glm::vec3 bodyPos = f.com - rot * body.backend->com;
  const Transform& bt = body.transform();
  const glm::quat toBodyAxes = glm::inverse(bt.rotation());

  // Casts: one per wheel, from the top of the tyre at full compression to below its bottom
  // at full droop, blind to the car itself and to triggers.
  PhysicsWorld::Impl::QueryFilter filter;
  filter.ignoreBody = &body;
  filter.mask = impl.matrix[static_cast<size_t>(body.backend->record.layer & 31)];
  // One broadphase query for all of the car's wheels: their rays are short and close.
  btVector3 lo(BT_LARGE_FLOAT, BT_LARGE_FLOAT, BT_LARGE_FLOAT), hi = -lo;
  for (WheelCollider* w : list) {
    glm::vec3 mount = bodyPos + rot * (toBodyAxes * (w->transform().position() - bt.position()));
    const float r = std::max(w->radius, 0.01f);
    for (glm::vec3 end : {mount + f.up * r, mount - f.up * (std::max(w->suspensionDistance, 0.0f) + r)}) {
      lo.setMin(toBt(end));
      hi.setMax(toBt(end));
    }
  }
  std::vector<const btCollisionObject*> candidates;
  impl.gather(lo, hi, filter, candidates);
  std::vector<WheelStep> steps;
  std::vector<glm::vec2> offsets;
  bool intendsToAccelerate = false, anyBrake = false;
  int grounded = 0;
  for (WheelCollider* w : list) {
    WheelStep s{w, w->backend.get(), {}};
    glm::vec3 mountLocal = toBodyAxes * (w->transform().position() - bt.position());
    s.mount = bodyPos + rot * mountLocal;
    glm::vec3 fromCom = mountLocal - body.backend->com;
    offsets.emplace_back(fromCom.x, fromCom.z);
    const float r = std::max(w->radius, 0.01f);
    const float d = std::max(w->suspensionDistance, 0.0f);
    RaycastHit hit;
    glm::vec3 from = s.mount + f.up * r;
    if (impl.raycastAmong(candidates, from, s.mount - f.up * (d + r), filter, hit) &&
        glm::dot(hit.normal, f.up) > kMinNormalUp) {
      s.grounded = true;
      s.point = hit.point;
      s.normal = hit.normal;
      s.extension = std::clamp(hit.distance - 2 * r, 0.0f, d);
      s.ground = hit.collider;
      s.groundBody = hit.collider && hit.collider->backend ? hit.collider->backend->owner : nullptr;
      if (s.groundBody) s.groundVelocity = s.groundBody->pointVelocity(hit.point);
      ++grounded;
    } else {
      s.extension = d;
    }
    const float tp = std::clamp(w->suspensionSpring.targetPosition, 0.0f, 1.0f);
    const float rest = (1 - tp) * d;
    s.compression = rest - s.extension;
    s.applyAt = s.mount - f.up * (rest + r - w->forceAppPointDistance);
    intendsToAccelerate |= w->motorTorque != 0;
    anyBrake |= w->brakeTorque > 0;
    steps.push_back(s);
  }
  intendsToAccelerate &= !anyBrake;
  shareSprungMass(steps, offsets, mass);

  glm::vec3 v = toGlm(rb->getLinearVelocity());
  glm::vec3 spin = toGlm(rb->getAngularVelocity());
  const bool simulated = !body.isKinematic && f.invMass > 0;
  const int substeps = std::abs(glm::dot(v, f.forward)) < kSubstepSpeed ? kLowSpeedSubsteps : 1;
  const float hs = h / static_cast<float>(substeps);
  glm::vec3 impulse(0), angularImpulse(0);

  for (int sub = 0; sub < substeps && simulated; ++sub) {
    glm::vec3 force(0), torque(0);
    for (WheelStep& s : steps) {
      WheelCollider& w = *s.wheel;
      auto& st = *s.state;
      const float r = std::max(w.radius, 0.01f);
      const float inertia = std::max(0.5f * w.mass * r * r, 1e-4f);
      const float spinDamp = 1 + std::max(w.wheelDampingRate, 0.0f) * hs / inertia;
      const float brake = std::max(w.brakeTorque, 0.0f);
      const float signedBrake = st.omega > 0 ? -brake : (st.omega < 0 ? brake : 0);
      float omegaFree = (st.omega + hs / inertia * (w.motorTorque + signedBrake)) / spinDamp;
      if (!s.grounded) {
        st.omega = spinAfter(st.omega, omegaFree, brake);
        st.lowSpeedSeconds = st.lowLateralSeconds = 0;
        continue;
      }
      const glm::vec3 arm = s.applyAt - f.com;
      const glm::vec3 n = s.normal;
      const glm::vec3 vc = v + glm::cross(spin, s.point - f.com) - s.groundVelocity;

      // Strut: the sprung weight holds the car at the target; spring and damper do the rest.
      const float jMax = (1 - std::clamp(w.suspensionSpring.targetPosition, 0.0f, 1.0f)) *
                         std::max(w.suspensionDistance, 0.0f);
      const float djdt = -glm::dot(vc, n);
      const float j = std::min(s.compression, jMax);
      float strut = std::max(0.0f, s.sprung * gAlong + w.suspensionSpring.spring * j) +
                    w.suspensionSpring.damper * djdt;
      strut = std::max(strut, 0.0f);
      const float weight = (s.sprung + w.mass) * g;
      const float loadRatio = weight > 0 ? std::clamp(strut / weight, 0.0f, kMaxLoadRatio) : 0;
      const float load = weight * (kMinGrip + loadRatio * (kMaxLoadRatio - kMinGrip) / kMaxLoadRatio);

      // Tyre axes in the contact plane, turned by the steer angle (positive to the right).
      glm::vec3 long0 = glm::cross(f.right, n);
      long0 = glm::dot(long0, long0) > 1e-8f ? glm::normalize(long0) : f.forward;
      const glm::vec3 lat0 = glm::normalize(glm::cross(n, long0));
      const float steer = glm::radians(w.steerAngle);
      const glm::vec3 fwd = long0 * std::cos(steer) + lat0 * std::sin(steer);
      const glm::vec3 side = lat0 * std::cos(steer) - long0 * std::sin(steer);
      const float vLong = glm::dot(vc, fwd);
      const float vLat = glm::dot(vc, side);
      const float mLong = effectiveMass(f, arm, fwd, grounded);
      const float mLat = effectiveMass(f, arm, side, grounded);
      const auto& fc = w.forwardFriction;
      const auto& sc = w.sidewaysFriction;
      const float xeF = std::max(fc.extremumSlip, 1e-4f), yeF = std::max(fc.extremumValue, 1e-4f);
      const float xeS = std::max(sc.extremumSlip, 1e-4f), yeS = std::max(sc.extremumValue, 1e-4f);

      // Forward: slip of the tyre's surface against the road.
      const bool driven = brake > 0 || w.motorTorque != 0;
      const float surface = st.omega * r;
      const float slipScale = driven ? std::max(std::abs(vLong), std::abs(surface)) + kDrivenSlipFloor
                                     : std::max({kFreeSlipFloor, std::abs(vLong), std::abs(surface)});
      const float slipX = (surface - vLong) / slipScale;
      const bool sticky = !intendsToAccelerate && std::abs(vLong) < kStickySpeed &&
                          (st.omega == 0 || st.lowSpeedSeconds > kStickyDelay);
      const bool stickySide =
          sticky && std::abs(vLat) < kStickySpeed && st.lowLateralSeconds > kStickyDelay;
      const bool locked = brake > 0 && (st.omega == 0 || omegaFree * st.omega < 0);
      float fx = 0, fy = 0;
      if (!sticky) {
        // The slip the step ends with, solved implicitly on the curve's initial slope so that
        // stiff tyres on a light wheel stay stable at any step.
        const float gain = load * fc.stiffness * (yeF / xeF) / slipScale;
        const float wheelTerm = locked ? 0 : hs * r * r / (inertia * spinDamp);
        const float surfaceEnd = locked ? 0 : omegaFree * r;
        const float slipEnd = (surfaceEnd - vLong) / (1 + gain * (wheelTerm + hs / mLong));
        fx = fc.evaluate(slipEnd / slipScale);
      }
      const float latScale = std::abs(vLong) + kLateralSlipFloor;
      const float slipY = std::atan(vLat / latScale);
      if (!stickySide) {
        const float gain = load * sc.stiffness * (yeS / xeS) / latScale;
        fy = sc.evaluate(std::atan(vLat / (1 + gain * hs / mLat) / latScale));
      }
      const float combined = std::sqrt(std::max(1.0f, (fx / yeF) * (fx / yeF) + (fy / yeS) * (fy / yeS)));
      float fLong = load * fx * fc.stiffness / combined;
      float fLat = -load * fy * sc.stiffness / combined;
      // A held car: the tyres become constraints toward standing still (solved below).
      s.stickyLong = sticky ? load * yeF * std::abs(fc.stiffness) * hs : -1;
      s.stickySide = stickySide ? load * yeS * std::abs(sc.stiffness) * hs : -1;
      s.forwardDir = fwd;
      s.sideDir = side;
      if (sticky) fLong = 0;
      if (stickySide) fLat = 0;
      const float omegaEnd = (locked ? 0.0f : omegaFree) - hs * r / (inertia * spinDamp) * fLong;
      st.omega = sticky || locked ? 0 : spinAfter(st.omega, omegaEnd, brake);

      const glm::vec3 total = n * strut + fwd * fLong + side * fLat;
      force += total;
      torque += glm::cross(arm, total);
      s.groundImpulse -= total * hs;
      s.compression += djdt * hs;
      s.strutSum += strut;
      if (s.first) {
        s.first = false;
        st.hit.point = s.point;
        st.hit.normal = n;
        st.hit.forwardDir = fwd;
        st.hit.sidewaysDir = side;
        st.hit.forwardSlip = sticky ? 0 : slipX;
        st.hit.sidewaysSlip = stickySide ? 0 : slipY;
        st.lowSpeedSeconds = std::abs(vLong) < kStickySpeed ? st.lowSpeedSeconds + h : 0;
        st.lowLateralSeconds = std::abs(vLat) < kStickySpeed ? st.lowLateralSeconds + h : 0;
        if (intendsToAccelerate) st.lowSpeedSeconds = st.lowLateralSeconds = 0;
      }
    }
    v += (force * f.invMass + f.gravity) * hs;
    spin += f.invInertia * torque * hs;
    impulse += force * hs;
    angularImpulse += torque * hs;
    holdStill(f, steps, v, spin, impulse, angularImpulse);
  }

  if (simulated) {
    rb->applyCentralImpulse(toBt(impulse));
    rb->applyTorqueImpulse(toBt(angularImpulse));
  }
  for (WheelStep& s : steps) {
    auto& st = *s.state;
    st.grounded = s.grounded;
    st.extension = s.extension;
    st.hitCollider = s.ground;
    st.hit.collider = s.ground;
    st.hit.force = s.strutSum / static_cast<float>(substeps);
    if (!s.grounded) st.hit = WheelHit{};
    st.spinAngleDeg = std::fmod(st.spinAngleDeg + glm::degrees(st.omega * h), 360.0f);
    st.lastMotor = s.wheel->motorTorque;
    st.lastBrake = s.wheel->brakeTorque;
    st.lastSteer = s.wheel->steerAngle;
    if (simulated && s.groundBody && !s.groundBody->isKinematic && s.groundBody->backend) {
      btRigidBody* other = s.groundBody->backend->body.get();
      other->applyImpulse(toBt(s.groundImpulse), toBt(s.point) - other->getWorldTransform().getOrigin());
      other->activate(true);
    }
  }
}

// ---------------------------------------------------------------- 4. all bodies

void PhysicsWorld::Impl::stepWheels(float h) {
  std::vector<std::pair<RigidBody*, WheelCollider*>> byBody;
  for (WheelCollider* w : wheels) {
    if (!w->isActiveAndEnabled()) continue;
    if (RigidBody* b = registeredBodyAbove(w->gameObject())) {
      byBody.emplace_back(b, w);
    } else {
      w->backend->grounded = false;
      w->backend->extension = std::max(w->suspensionDistance, 0.0f);
    }
  }
  // By creation order of the bodies, so that runs repeat exactly.
  std::stable_sort(byBody.begin(), byBody.end(), [](auto& a, auto& b) {
    return a.first->gameObject().id() < b.first->gameObject().id();
  });
  std::vector<WheelCollider*> list;
  for (size_t i = 0; i < byBody.size();) {
    RigidBody* body = byBody[i].first;
    list.clear();
    for (; i < byBody.size() && byBody[i].first == body; ++i) list.push_back(byBody[i].second);
    solveBody(*this, *body, list, h);
  }
}

}  // namespace dd
