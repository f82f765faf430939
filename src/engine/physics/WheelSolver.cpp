// The wheels of every body, once per step before Bullet's: one suspension cast per wheel,
// then sub-steps that integrate a private copy of the body's velocity and each wheel's spin,
// then one summed impulse on the body. The model is described in physics/README.md; rolling
// resistance, a share of the wheel's weight against its roll, applies only where content sets
// it.
//
// Sections: 1 tuning and per-step state · 2 casts and sprung mass · 3 tyre forces of one wheel
// in one sub-step · 4 sticky tyres · 5 one body: sub-steps and the impulse · 6 all bodies
#include <algorithm>
#include <cmath>

#include "engine/physics/PhysicsInternal.h"

namespace dd {

namespace {

// ---------------------------------------------------------------- 1 tuning and state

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

glm::mat3 toGlmMatrix(const btMatrix3x3& m) {
  glm::mat3 out;
  for (int c = 0; c < 3; ++c)
    for (int r = 0; r < 3; ++r) out[c][r] = m[r][c];
  return out;
}

// One wheel during one step.
struct WheelStep {
  WheelCollider* wheel;
  WheelCollider::Backend* state;
  glm::vec3 mount{0};        // wheel centre at full compression, world
  glm::vec2 offsetFromCom{0};  // in the body's x-z plane, for the sprung mass shares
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
  float strutSum = 0;       // over the sub-steps: the reported strut force is their mean
  bool first = true;
  // Sticky tyres of this sub-step: the most impulse each may give, or < 0 when free.
  float stickyLong = -1, stickySide = -1;
  glm::vec3 forwardDir{0}, sideDir{0};
};

// The body as the wheels see it during one step.
struct BodyFrame {
  glm::vec3 com, up, right, forward;
  glm::mat3 invInertia;
  float invMass;
  glm::vec3 gravity;  // what the body feels (none without useGravity)
  float g;            // the world's gravity, for the wheels' weights
  float gAlong;       // the world's gravity along the body's down axis
  bool intendsToAccelerate = false;
  int grounded = 0;
  float h;  // the step
};

// Mass a force along dir at a point sees, split among the wheels that share the work.
float effectiveMass(const BodyFrame& f, const glm::vec3& arm, const glm::vec3& dir,
                    int sharing) {
  glm::vec3 t = glm::cross(arm, dir);
  float inv = f.invMass + glm::dot(t, f.invInertia * t);
  return inv > 0 ? 1.0f / (inv * static_cast<float>(std::max(sharing, 1))) : 1.0f;
}

// ---------------------------------------------------------------- 2 casts and sprung mass

// Shares of the body's weight that put the wheels' summed support under the centre of mass,
// as even as that allows (equal for a centred car).
void shareSprungMass(std::vector<WheelStep>& wheels, float mass) {
  const size_t n = wheels.size();
  const float even = 1.0f / static_cast<float>(n);
  glm::mat3 aat(0);
  glm::vec3 a1(0);
  for (const WheelStep& w : wheels) {
    glm::vec3 col(1, w.offsetFromCom.x, w.offsetFromCom.y);
    aat += glm::outerProduct(col, col);
    a1 += col * even;
  }
  aat += glm::mat3(1e-6f);  // wheels in a line: no unique answer, stay near even
  glm::vec3 lambda = glm::inverse(aat) * (glm::vec3(1, 0, 0) - a1);
  std::vector<float> share(n);
  float sum = 0;
  for (size_t i = 0; i < n; ++i) {
    const glm::vec2& o = wheels[i].offsetFromCom;
    share[i] = std::max(0.0f, even + glm::dot(glm::vec3(1, o.x, o.y), lambda));
    sum += share[i];
  }
  for (size_t i = 0; i < n; ++i) {
    float shared = sum > 0 ? share[i] / sum * mass : even * mass;
    wheels[i].sprung = wheels[i].wheel->sprungMass >= 0 ? wheels[i].wheel->sprungMass : shared;
  }
}

// Each wheel's ray, from the top of the tyre at full compression to below its bottom at full
// droop, blind to the car itself and to triggers; one broadphase query serves all of them.
std::vector<WheelStep> castWheels(PhysicsWorld::Impl& impl, RigidBody& body, BodyFrame& f,
                                  const glm::quat& rot, const std::vector<WheelCollider*>& list) {
  const Transform& bt = body.transform();
  const glm::quat toBodyAxes = glm::inverse(bt.rotation());
  const glm::vec3 bodyPos = f.com - rot * body.backend->com;
  std::vector<WheelStep> steps;
  btVector3 lo(BT_LARGE_FLOAT, BT_LARGE_FLOAT, BT_LARGE_FLOAT), hi = -lo;
  for (WheelCollider* w : list) {
    WheelStep s{w, w->backend.get()};
    glm::vec3 mountLocal = toBodyAxes * (w->transform().position() - bt.position());
    s.mount = bodyPos + rot * mountLocal;
    glm::vec3 fromCom = mountLocal - body.backend->com;
    s.offsetFromCom = {fromCom.x, fromCom.z};
    const float r = std::max(w->radius, 0.01f);
    const float d = std::max(w->suspensionDistance, 0.0f);
    for (glm::vec3 end : {s.mount + f.up * r, s.mount - f.up * (d + r)}) {
      lo.setMin(toBt(end));
      hi.setMax(toBt(end));
    }
    steps.push_back(s);
  }
  PhysicsWorld::Impl::QueryFilter filter;
  filter.ignoreBody = &body;
  filter.mask = impl.matrix[static_cast<size_t>(body.backend->record.layer & 31)];
  std::vector<const btCollisionObject*> candidates;
  impl.gather(lo, hi, filter, candidates);

  bool anyBrake = false;
  for (WheelStep& s : steps) {
    const WheelCollider& w = *s.wheel;
    const float r = std::max(w.radius, 0.01f);
    const float d = std::max(w.suspensionDistance, 0.0f);
    RaycastHit hit;
    if (impl.raycastAmong(candidates, s.mount + f.up * r, s.mount - f.up * (d + r), filter, hit) &&
        glm::dot(hit.normal, f.up) > kMinNormalUp) {
      s.grounded = true;
      s.point = hit.point;
      s.normal = hit.normal;
      s.extension = std::clamp(hit.distance - 2 * r, 0.0f, d);
      s.ground = hit.collider;
      s.groundBody = hit.collider && hit.collider->backend ? hit.collider->backend->owner : nullptr;
      if (s.groundBody) s.groundVelocity = s.groundBody->pointVelocity(hit.point);
      ++f.grounded;
    } else {
      s.extension = d;
    }
    const float rest = (1 - std::clamp(w.suspensionSpring.targetPosition, 0.0f, 1.0f)) * d;
    s.compression = rest - s.extension;
    s.applyAt = s.mount - f.up * (rest + r - w.forceAppPointDistance);
    f.intendsToAccelerate |= w.motorTorque != 0;
    anyBrake |= w.brakeTorque > 0;
  }
  f.intendsToAccelerate &= !anyBrake;
  shareSprungMass(steps, f.invMass > 0 ? 1.0f / f.invMass : body.mass);
  return steps;
}

// ---------------------------------------------------------------- 3 tyre forces

// Brake torque opposes the spin; a stopped braked wheel stays stopped.
float spinAfter(float omega, float omegaNew, float brake) {
  if (brake > 0 && (omega == 0 || omega * omegaNew < 0)) return 0;
  return omegaNew;
}

// Rolling resistance along the tyre's heading: a share of the weight the wheel carries (not of
// the strut force, whose shift across the car in a slide would turn it), and never more than
// stops the roll within the sub-step, so it cannot turn the car back.
float rollingForce(const BodyFrame& f, const WheelStep& s, const glm::vec3& arm,
                   const glm::vec3& fwd, float vLong, float hs) {
  const float c = s.wheel->rollingResistance;
  if (c <= 0 || vLong == 0) return 0;
  const float stopping = effectiveMass(f, arm, fwd, f.grounded) * std::abs(vLong) / hs;
  return -std::copysign(std::min(c * s.sprung * f.gAlong, stopping), vLong);
}

// The wheel's spin over the sub-step before the road acts on it: motor, brake and the
// bearing's damping only.
struct FreeSpin {
  float r, inertia, spinDamp, brake;
  float omegaFree;
};

FreeSpin freeSpin(const WheelCollider& w, float omega, float hs) {
  FreeSpin out;
  out.r = std::max(w.radius, 0.01f);
  out.inertia = std::max(0.5f * w.mass * out.r * out.r, 1e-4f);
  out.spinDamp = 1 + std::max(w.wheelDampingRate, 0.0f) * hs / out.inertia;
  out.brake = std::max(w.brakeTorque, 0.0f);
  const float signedBrake = omega > 0 ? -out.brake : (omega < 0 ? out.brake : 0);
  out.omegaFree = (omega + hs / out.inertia * (w.motorTorque + signedBrake)) / out.spinDamp;
  return out;
}

// Strut: the sprung weight holds the car at the target; spring and damper do the rest. The
// tyre's load follows the strut, from kMinGrip of the weight up to kMaxLoadRatio times it.
struct StrutLoad {
  float strut, load;
};

StrutLoad strutAndLoad(const BodyFrame& f, WheelStep& s, const glm::vec3& vc, float hs) {
  const WheelCollider& w = *s.wheel;
  const float jMax = (1 - std::clamp(w.suspensionSpring.targetPosition, 0.0f, 1.0f)) *
                     std::max(w.suspensionDistance, 0.0f);
  const float djdt = -glm::dot(vc, s.normal);
  const float j = std::min(s.compression, jMax);
  const float strut =
      std::max(0.0f, std::max(0.0f, s.sprung * f.gAlong + w.suspensionSpring.spring * j) +
                         w.suspensionSpring.damper * djdt);
  const float weight = (s.sprung + w.mass) * f.g;
  const float loadRatio = weight > 0 ? std::clamp(strut / weight, 0.0f, kMaxLoadRatio) : 0;
  const float load = weight * (kMinGrip + loadRatio * (kMaxLoadRatio - kMinGrip) / kMaxLoadRatio);
  s.compression += djdt * hs;
  s.strutSum += strut;
  return {strut, load};
}

// Tyre axes in the contact plane, turned by the steer angle (positive to the right).
struct TyreAxes {
  glm::vec3 fwd, side;
};

TyreAxes tyreAxes(const BodyFrame& f, const glm::vec3& n, float steerDeg) {
  glm::vec3 long0 = glm::cross(f.right, n);
  long0 = glm::dot(long0, long0) > 1e-8f ? glm::normalize(long0) : f.forward;
  const glm::vec3 lat0 = glm::normalize(glm::cross(n, long0));
  const float steer = glm::radians(steerDeg);
  return {long0 * std::cos(steer) + lat0 * std::sin(steer),
          lat0 * std::cos(steer) - long0 * std::sin(steer)};
}

// Slips: the tyre's surface against the road, and the sideways slide angle; and whether the
// tyres hold a standing car (sticky) or a brake holds the wheel (locked).
struct Slips {
  float vLong, vLat, surface, slipScale, latScale;
  bool sticky, stickySide, locked;
};

Slips slipsOf(const BodyFrame& f, const WheelStep& s, const FreeSpin& spin, const glm::vec3& vc,
              const TyreAxes& axes) {
  const WheelCollider& w = *s.wheel;
  const auto& st = *s.state;
  Slips out;
  out.vLong = glm::dot(vc, axes.fwd);
  out.vLat = glm::dot(vc, axes.side);
  const bool driven = spin.brake > 0 || w.motorTorque != 0;
  out.surface = st.omega * spin.r;
  out.slipScale = driven ? std::max(std::abs(out.vLong), std::abs(out.surface)) + kDrivenSlipFloor
                         : std::max({kFreeSlipFloor, std::abs(out.vLong), std::abs(out.surface)});
  out.latScale = std::abs(out.vLong) + kLateralSlipFloor;
  out.sticky = !f.intendsToAccelerate && std::abs(out.vLong) < kStickySpeed &&
               (st.omega == 0 || st.lowSpeedSeconds > kStickyDelay);
  out.stickySide =
      out.sticky && std::abs(out.vLat) < kStickySpeed && st.lowLateralSeconds > kStickyDelay;
  out.locked = spin.brake > 0 && (st.omega == 0 || spin.omegaFree * st.omega < 0);
  return out;
}

// The slips the sub-step ends with, solved implicitly on the curves' initial slopes, so that
// stiff tyres on a light wheel stay stable at any step; the curves then give the forces,
// shared out where both directions ask for more than the tyre has.
struct TyreForces {
  float fLong, fLat;
};

TyreForces tyreForces(const BodyFrame& f, const WheelStep& s, const glm::vec3& arm, float load,
                      const FreeSpin& spin, const Slips& sl, const TyreAxes& axes, float hs) {
  const auto& fc = s.wheel->forwardFriction;
  const auto& sc = s.wheel->sidewaysFriction;
  const float xeF = std::max(fc.extremumSlip, 1e-4f), yeF = std::max(fc.extremumValue, 1e-4f);
  const float xeS = std::max(sc.extremumSlip, 1e-4f), yeS = std::max(sc.extremumValue, 1e-4f);
  float fx = 0, fy = 0;
  if (!sl.sticky) {
    const float gain = load * fc.stiffness * (yeF / xeF) / sl.slipScale;
    const float wheelTerm = sl.locked ? 0 : hs * spin.r * spin.r / (spin.inertia * spin.spinDamp);
    const float surfaceEnd = sl.locked ? 0 : spin.omegaFree * spin.r;
    const float mLong = effectiveMass(f, arm, axes.fwd, f.grounded);
    fx = fc.evaluate((surfaceEnd - sl.vLong) / (1 + gain * (wheelTerm + hs / mLong)) / sl.slipScale);
  }
  if (!sl.stickySide) {
    const float gain = load * sc.stiffness * (yeS / xeS) / sl.latScale;
    const float mLat = effectiveMass(f, arm, axes.side, f.grounded);
    fy = sc.evaluate(std::atan(sl.vLat / (1 + gain * hs / mLat) / sl.latScale));
  }
  const float combined = std::sqrt(std::max(1.0f, (fx / yeF) * (fx / yeF) + (fy / yeS) * (fy / yeS)));
  return {sl.sticky ? 0 : load * fx * fc.stiffness / combined,
          sl.stickySide ? 0 : -load * fy * sc.stiffness / combined};
}

// A held car: its tyres become constraints toward standing still, each up to the impulse
// its grip gives in the sub-step.
void markSticky(WheelStep& s, float load, const Slips& sl, const TyreAxes& axes, float hs) {
  const auto& fc = s.wheel->forwardFriction;
  const auto& sc = s.wheel->sidewaysFriction;
  const float yeF = std::max(fc.extremumValue, 1e-4f), yeS = std::max(sc.extremumValue, 1e-4f);
  s.stickyLong = sl.sticky ? load * yeF * std::abs(fc.stiffness) * hs : -1;
  s.stickySide = sl.stickySide ? load * yeS * std::abs(sc.stiffness) * hs : -1;
  s.forwardDir = axes.fwd;
  s.sideDir = axes.side;
}

// The hit the wheel reports reads the state the step began with: its first sub-step.
void recordHit(const BodyFrame& f, WheelStep& s, const Slips& sl, const TyreAxes& axes) {
  auto& st = *s.state;
  s.first = false;
  st.hit.point = s.point;
  st.hit.normal = s.normal;
  st.hit.forwardDir = axes.fwd;
  st.hit.sidewaysDir = axes.side;
  st.hit.forwardSlip = sl.sticky ? 0 : (sl.surface - sl.vLong) / sl.slipScale;
  st.hit.sidewaysSlip = sl.stickySide ? 0 : std::atan(sl.vLat / sl.latScale);
  const bool reset = f.intendsToAccelerate;
  st.lowSpeedSeconds = !reset && std::abs(sl.vLong) < kStickySpeed ? st.lowSpeedSeconds + f.h : 0;
  st.lowLateralSeconds = !reset && std::abs(sl.vLat) < kStickySpeed ? st.lowLateralSeconds + f.h : 0;
}

// One wheel in one sub-step against the private velocities v and spin: advances the wheel's
// spin and returns the force on the body at the wheel's force point. Sticky tyres are left to
// holdStill.
glm::vec3 wheelForce(const BodyFrame& f, WheelStep& s, const glm::vec3& v, const glm::vec3& spin,
                     float hs) {
  auto& st = *s.state;
  const FreeSpin free = freeSpin(*s.wheel, st.omega, hs);
  if (!s.grounded) {
    st.omega = spinAfter(st.omega, free.omegaFree, free.brake);
    st.lowSpeedSeconds = st.lowLateralSeconds = 0;
    return glm::vec3(0);
  }
  const glm::vec3 arm = s.applyAt - f.com;
  const glm::vec3 vc = v + glm::cross(spin, s.point - f.com) - s.groundVelocity;
  const StrutLoad strut = strutAndLoad(f, s, vc, hs);
  const TyreAxes axes = tyreAxes(f, s.normal, s.wheel->steerAngle);
  const Slips sl = slipsOf(f, s, free, vc, axes);
  const TyreForces tyre = tyreForces(f, s, arm, strut.load, free, sl, axes, hs);
  const float fRoll = sl.sticky ? 0 : rollingForce(f, s, arm, axes.fwd, sl.vLong, hs);
  markSticky(s, strut.load, sl, axes, hs);
  const float omegaEnd = (sl.locked ? 0.0f : free.omegaFree) -
                         hs * free.r / (free.inertia * free.spinDamp) * tyre.fLong;
  st.omega = sl.sticky || sl.locked ? 0 : spinAfter(st.omega, omegaEnd, free.brake);
  if (s.first) recordHit(f, s, sl, axes);
  const glm::vec3 total =
      s.normal * strut.strut + axes.fwd * (tyre.fLong + fRoll) + axes.side * tyre.fLat;
  s.groundImpulse -= total * hs;
  return total;
}

// ---------------------------------------------------------------- 4 sticky tyres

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

// ---------------------------------------------------------------- 5 one body

bool inputsChanged(const WheelCollider& w) {
  const auto& s = *w.backend;
  return w.motorTorque != s.lastMotor || w.brakeTorque != s.lastBrake ||
         w.steerAngle != s.lastSteer;
}

// The wheels' results stay readable on the components; dynamic ground takes the reaction.
void finishWheels(std::vector<WheelStep>& steps, int substeps, float h, bool simulated) {
  for (WheelStep& s : steps) {
    auto& st = *s.state;
    st.grounded = s.grounded;
    st.extension = s.extension;
    st.hitCollider = s.ground;
    if (!s.grounded) st.hit = WheelHit{};
    st.hit.collider = s.ground;
    st.hit.force = s.strutSum / static_cast<float>(substeps);
    st.spinAngleDeg = std::fmod(st.spinAngleDeg + glm::degrees(st.omega * h), 360.0f);
    st.lastMotor = s.wheel->motorTorque;
    st.lastBrake = s.wheel->brakeTorque;
    st.lastSteer = s.wheel->steerAngle;
    if (simulated && s.groundBody && !s.groundBody->isKinematic && s.groundBody->backend) {
      s.groundBody->backend->world->rouse(*s.groundBody);
      btRigidBody* other = s.groundBody->backend->body.get();
      other->applyImpulse(toBt(s.groundImpulse),
                          toBt(s.point) - other->getWorldTransform().getOrigin());
      other->activate(true);
    }
  }
}

void solveBody(PhysicsWorld::Impl& impl, RigidBody& body, const std::vector<WheelCollider*>& list,
               float h) {
  btRigidBody* rb = body.backend->body.get();
  bool anyInputChange = false;
  for (auto* w : list) anyInputChange |= inputsChanged(*w);
  if (!rb->isActive() && !anyInputChange) return;  // a parked car sleeps with its wheels
  if (anyInputChange && !body.isKinematic) rb->activate(true);

  const btTransform& xf = rb->getWorldTransform();
  const glm::quat rot = glm::normalize(toGlm(xf.getRotation()));
  BodyFrame f;
  f.com = toGlm(xf.getOrigin());
  f.up = rot * glm::vec3(0, 1, 0);
  f.right = rot * glm::vec3(1, 0, 0);
  f.forward = rot * glm::vec3(0, 0, 1);
  f.invInertia = toGlmMatrix(rb->getInvInertiaTensorWorld());
  f.invMass = rb->getInvMass();
  f.gravity = body.useGravity ? *impl.gravity : glm::vec3(0);
  f.g = glm::length(*impl.gravity);
  f.gAlong = std::max(0.0f, -glm::dot(*impl.gravity, f.up));
  f.h = h;
  std::vector<WheelStep> steps = castWheels(impl, body, f, rot, list);

  glm::vec3 v = toGlm(rb->getLinearVelocity());
  glm::vec3 spin = toGlm(rb->getAngularVelocity());
  const bool simulated = !body.isKinematic && f.invMass > 0;
  const int substeps = std::abs(glm::dot(v, f.forward)) < kSubstepSpeed ? kLowSpeedSubsteps : 1;
  const float hs = h / static_cast<float>(substeps);
  glm::vec3 impulse(0), angularImpulse(0);
  for (int sub = 0; sub < substeps && simulated; ++sub) {
    glm::vec3 force(0), torque(0);
    for (WheelStep& s : steps) {
      glm::vec3 total = wheelForce(f, s, v, spin, hs);
      force += total;
      torque += glm::cross(s.applyAt - f.com, total);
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
  finishWheels(steps, substeps, h, simulated);
}

}  // namespace

// ---------------------------------------------------------------- 6 all bodies

void PhysicsWorld::Impl::stepWheels(float h) {
  std::vector<std::pair<RigidBody*, WheelCollider*>> byBody;
  for (WheelCollider* w : wheels) {
    if (!w->isActiveAndEnabled()) continue;
    if (RigidBody* b = registeredBodyAbove(w->gameObject())) {
      b->backend->hasWheels = true;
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
