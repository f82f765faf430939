/*
 * Assembles objects for wind, music, a waterfall and a wall clock from generated meshes, a
 * computed water texture and clips from the sound bank. Each public builder creates a root object,
 * adds its parts and a source set up by loopingSource, and attaches the component that goes with
 * them. The tuning sizes are shared by meshes and collider, so changing one moves several parts
 * together. Nothing is cached here: every call builds its objects, meshes and materials anew.
 */
#include "content/atmosphere/Atmosphere.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include <glm/gtc/matrix_transform.hpp>

#include "ambient/RandomMusic.h"
#include "ambient/animclock.h"
#include "ambient/cityenv_audio.h"
#include "ambient/waterfall.h"
#include "content/sound/SoundBank.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/MathUtil.h"
#include "engine/physics/Collider.h"
#include "engine/render/Effects.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture.h"

namespace dd {

// Sections: tuning; sounds; the waterfall; the clock.

namespace {

// ---------------------------------------------------------------- tuning
constexpr glm::vec3 kCliffSizeM{14, 9, 4};       // the rock the water falls from
constexpr float kFallWidthM = 7;                 // the sheet of water
// Radius of the water itself; the stone rim in cliffMesh is 0.8 m wider.
constexpr float kPoolRadiusM = 7;
constexpr int kWaterTexturePx = 64;
constexpr float kClockTickVolume = 0.5f;
constexpr float kWaterfallHearM = 60;            // the fall's roar fades out by here
// Width and height the clock is sized from: the case adds 0.2 m to each, giving 1.8 by 0.8 m.
constexpr glm::vec2 kClockFaceM{1.6f, 0.6f};

// ---------------------------------------------------------------- sounds

AudioSource& loopingSource(GameObject& o, std::shared_ptr<const AudioClip> clip, const char* group) {
  auto& s = o.add<AudioSource>();
  s.setClip(std::move(clip));
  s.setLoop(true);
  s.setMixerGroup(group);
  return s;
}

// ---------------------------------------------------------------- the waterfall

// Streaks of foam on blue-green water, tiling vertically so the scroll never shows a seam.
std::shared_ptr<Texture> waterTexture() {
  auto t = std::make_shared<Texture>();
  t->name = "falling water";
  t->width = t->height = kWaterTexturePx;
  t->rgba.resize(size_t(kWaterTexturePx) * kWaterTexturePx * 4);
  for (int y = 0; y < kWaterTexturePx; ++y)
    for (int x = 0; x < kWaterTexturePx; ++x) {
      // Falling streaks: foam lines run down the sheet and waver a little. Whole periods over
      // the height, so the picture wraps vertically and the scroll shows no seam.
      const float v = float(y) / kWaterTexturePx * 2 * 3.14159265f;
      const float column = float(x) * 0.7f + std::sin(float(x) * 0.37f) * 3 + std::sin(v * 2 + float(x)) * 0.5f;
      const float pulse = 0.6f + 0.4f * std::sin(v * 3 + float(x) * 1.7f);
      // The eighth power thins the streaks: a sine of 0 gives 0.5^8, about 0.004, so only columns
      // near a crest turn to foam.
      const float foam = std::pow(0.5f + 0.5f * std::sin(column), 8.0f) * pulse;
      const glm::vec3 c = glm::mix(glm::vec3(0.22f, 0.42f, 0.5f), glm::vec3(0.92f, 0.96f, 1.0f), foam);
      uint8_t* p = &t->rgba[(size_t(y) * kWaterTexturePx + size_t(x)) * 4];
      for (int k = 0; k < 3; ++k) p[k] = uint8_t(std::clamp(c[k], 0.0f, 1.0f) * 255);
      // Foam stays within 0 to 1, so alpha runs from 200 for plain water to 255 for full foam and
      // fits the byte.
      p[3] = uint8_t(200 + 55 * foam);
    }
  return t;
}

MaterialPtr rockMaterial() {
  auto m = std::make_shared<Material>();
  m->name = "cascade rock";
  m->color = {0.42f, 0.4f, 0.37f, 1};
  m->smoothness = 0.1f;
  return m;
}

MaterialPtr fallingWaterMaterial() {
  auto m = std::make_shared<Material>();
  m->name = "falling water";
  m->shader = Material::Shader::Unlit;
  m->mainTexture = waterTexture();
  // Two repeats across the 7 m sheet make each copy 3.5 m wide, with a single copy over the
  // height.
  m->mainTextureScale = {2, 1};
  m->doubleSided = true;
  return m;
}

MaterialPtr poolMaterial() {
  auto m = std::make_shared<Material>();
  m->name = "cascade pool";
  m->shader = Material::Shader::Water;
  m->color = {0.16f, 0.34f, 0.4f, 0.9f};
  m->smoothness = 0.9f;
  return m;
}

// Three stepped rocks so the cliff reads as stone, not a box.
std::shared_ptr<Mesh> cliffMesh() {
  MeshBuilder b;
  b.color({1, 1, 1, 1});
  // Each pair is a box's centre and size. Every centre height is half its box's height (3.15 m for
  // the 6.3 m rock), so all three stand on the ground; keep that when resizing them.
  const glm::vec3 steps[3][2] = {{{0, kCliffSizeM.y * 0.5f, 0}, kCliffSizeM},
                                 {{-4.5f, kCliffSizeM.y * 0.35f, 1.2f}, {5, kCliffSizeM.y * 0.7f, 3}},
                                 {{5, kCliffSizeM.y * 0.3f, 1.0f}, {4, kCliffSizeM.y * 0.6f, 3.4f}}};
  for (const auto& s : steps) {
    b.transform(glm::translate(glm::mat4(1), s[0]));
    b.box(s[1], 0.6f);
  }
  b.resetTransform();
  // The rim's centre is at z = 2 + 7 * 0.6 = 6.2 m. poolMesh computes the same z, and the two must
  // change together or the water leaves its rim.
  b.transform(glm::translate(glm::mat4(1), {0, 0.25f, kCliffSizeM.z * 0.5f + kPoolRadiusM * 0.6f}));
  b.cylinder(kPoolRadiusM + 0.8f, 0.5f, 20, false);  // the pool's stone rim, open on top
  return b.build("cascade rock");
}

std::shared_ptr<Mesh> fallMesh() {
  MeshBuilder b;
  // The top edge is 0.3 m below the cliff's top and 0.15 m in front of its face, at y = 8.7 and z
  // = 2.15, so the sheet does not fight with the rock for depth.
  const float top = kCliffSizeM.y - 0.3f, front = kCliffSizeM.z * 0.5f + 0.15f;
  const float w = kFallWidthM * 0.5f;
  // The foot stands 0.8 m further out than the top, so the water leans away from the rock. It ends
  // at y = 0.4, just under the pool's surface at 0.45, which leaves no gap between them.
  const glm::vec3 sheet[4] = {{-w, 0.4f, front + 0.8f}, {w, 0.4f, front + 0.8f}, {w, top, front}, {-w, top, front}};
  const glm::vec2 uv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  b.quad(sheet, {0, 0, 1}, uv);
  return b.build("falling water");
}

std::shared_ptr<Mesh> poolMesh() {
  MeshBuilder b;
  b.transform(glm::translate(glm::mat4(1), {0, 0.45f, kCliffSizeM.z * 0.5f + kPoolRadiusM * 0.6f}));
  b.disc(kPoolRadiusM, 20);
  return b.build("cascade pool");
}

// Makes the part a child of the given object, so it follows that object's position and turn, and
// gives its renderer a single material.
GameObject& meshPart(Engine& e, const char* name, GameObject& parent, std::shared_ptr<Mesh> mesh, MaterialPtr look) {
  GameObject& o = e.create(name, &parent);
  o.add<MeshFilter>().mesh = std::move(mesh);
  o.add<MeshRenderer>().sharedMaterials = {std::move(look)};
  return o;
}

// ---------------------------------------------------------------- the clock

std::shared_ptr<Mesh> clockCase() {
  MeshBuilder b;
  b.color({0.08f, 0.08f, 0.1f, 1});
  b.box({kClockFaceM.x + 0.2f, kClockFaceM.y + 0.2f, 0.12f}, 0.04f);
  return b.build("wall clock");
}

}  // namespace

GameObject& buildWind(Engine& e) {
  GameObject& o = e.create("CityWind");
  AudioSource& wind = loopingSource(o, soundClip(e, "wind"), "GameSound");
  // The loop starts playing at once but silent, so the wind is heard only after its volume is
  // raised.
  wind.setVolume(0);
  wind.setPlayOnAwake(true);
  o.add<cityenv_audio>().asWind = wind;
  return o;
}

GameObject& buildMusic(Engine& e) {
  GameObject& o = e.create("Music");
  // The source starts without a clip; the three tracks and the player are handed to RandomMusic
  // instead.
  AudioSource& player = loopingSource(o, nullptr, "Music");
  auto& music = o.add<RandomMusic>();
  music.Music1 = soundClip(e, "music_1");
  music.Music2 = soundClip(e, "music_2");
  music.Music3 = soundClip(e, "music_3");
  music.MusicMain = player;
  return o;
}

// The root's origin is on the ground under the middle of the main rock, and the pool's centre lies
// 6.2 m from it along local +z.
GameObject& buildWaterfall(Engine& e, glm::vec3 position, float yawDeg) {
  GameObject& root = e.create("Waterfall");
  root.transform().setPosition(position);
  root.transform().setRotation(eulerToQuat({0, yawDeg, 0}));
  meshPart(e, "CascadeRock", root, cliffMesh(), rockMaterial());
  // Covers the main rock only, not the side rocks, the rim or the water. The centre is raised by
  // half the height, 4.5 m, to put the box's base on the ground.
  auto& rock = root.add<BoxCollider>();
  rock.size = kCliffSizeM;
  rock.center = {0, kCliffSizeM.y * 0.5f, 0};
  GameObject& fall = meshPart(e, "FallingWater", root, fallMesh(), fallingWaterMaterial());
  fall.add<waterfall>();
  meshPart(e, "CascadePool", root, poolMesh(), poolMaterial());
  // The roar is the wind clip again, played at a pitch of 0.6 to sound deeper. It sits on the
  // sheet's object and is fully spatial, so it comes from the water.
  AudioSource& roar = loopingSource(fall, soundClip(e, "wind"), "GameSound");
  roar.setSpatialBlend(1);
  roar.setDistances(6, kWaterfallHearM);
  roar.setPitch(0.6f);
  roar.setPlayOnAwake(true);
  return root;
}

GameObject& buildWallClock(Engine& e, glm::vec3 position, float yawDeg) {
  GameObject& root = e.create("WallClock");
  root.transform().setPosition(position);
  root.transform().setRotation(eulerToQuat({0, yawDeg, 0}));
  GameObject& body = e.create("ClockCase", &root);
  body.add<MeshFilter>().mesh = clockCase();
  // No colour is set on the material; the dark tone is the one clockCase gives its mesh.
  auto look = std::make_shared<Material>();
  look->name = "wall clock";
  look->smoothness = 0.6f;
  body.add<MeshRenderer>().sharedMaterials = {look};
  GameObject& faceObject = e.create("ClockFace", &root);
  // The case is 0.12 m deep, so its front is at z = -0.06; at -0.08 the digits stand 0.02 m clear
  // of it and are not buried.
  faceObject.transform().setLocalPosition({0, -kClockFaceM.y * 0.35f, -0.08f});
  auto& face = faceObject.add<TextMesh>();
  face.characterSize = kClockFaceM.y * 0.7f;
  face.color = {1, 0.25f, 0.15f, 1};
  // Gives the face a reading for time 0, so it is not blank before animclock first writes to it.
  face.text = animclock::faceFor(0);
  AudioSource& tick = loopingSource(root, soundClip(e, "clock_tick"), "GameSound");
  tick.setVolume(kClockTickVolume);
  tick.setSpatialBlend(1);
  tick.setDistances(2, 20);
  tick.setPlayOnAwake(true);
  root.add<animclock>().clock_text = face;
  return root;
}

}  // namespace dd
