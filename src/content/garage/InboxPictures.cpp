#include "content/garage/InboxPictures.h"

#include <cmath>
#include <set>
#include <string>

#include "content/city/CityMaterials.h"
#include "engine/core/Engine.h"
#include "state/MainGameState.h"
#include "engine/core/MathUtil.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture.h"
#include "engine/ui/Sprite.h"
#include "content/garage/PictureBooth.h"
#include "state/GameConstants.h"
#include "state/GarageState.h"
#include "state/carshopGUI.h"

namespace dd {

namespace {

// The city's pieces stand this far below the garage, out of its cameras' reach.
constexpr glm::vec3 kBoothDrop{0, -2000, 0};
constexpr float kLensAheadM = 6.0f, kLensSideM = 3.6f, kLensUpM = 1.6f;  // front three-quarter
constexpr glm::vec3 kAimAbove{0, 0.6f, 0};
constexpr float kPictureViewM = 180;  // the street around the car, not the chunks beyond

// What each message shows: a place of the city and the car standing there.
enum class Place { Spawn, RareSpot, SecondRareSpot, Radar, Zone, MissionSpot, EventStart, Ticket, Destination };
struct Shot {
  Place place;
  int car;  // 0: the car the place itself names (a rare or mission spot's)
};
// Index = message number - 1: tips (the spawn, a delivery's end), rare-car rumours, the
// radar, a zone, a locked mission car, a delivery event and a bonus ticket.
constexpr Shot kShots[InboxPictures::kPictures] = {
    {Place::Spawn, kStarterCar}, {Place::Destination, 105}, {Place::RareSpot, 0},
    {Place::SecondRareSpot, 0},  {Place::Radar, 104},       {Place::Zone, 101},
    {Place::MissionSpot, 0},     {Place::EventStart, 103},  {Place::Ticket, 102}};

struct Stand {
  glm::vec3 at{0};
  float yawDeg = 0;
  int car = kStarterCar;
};

Stand standFor(const city::CityData& c, const Shot& shot) {
  std::vector<const city::MissionSpot*> rare, ordinary;
  for (const city::MissionSpot& s : c.missionSpots) (s.rare() ? rare : ordinary).push_back(&s);
  Stand st{c.spawn.position, c.spawn.yawDeg, shot.car};
  auto spot = [&](const city::MissionSpot* s, int car) {
    st = {s->pose.position, s->pose.yawDeg, car};
  };
  switch (shot.place) {
    case Place::Spawn: break;
    case Place::Destination: st.at = c.destinationRespawns[0].position, st.yawDeg = c.destinationRespawns[0].yawDeg; break;
    case Place::RareSpot:
    case Place::SecondRareSpot: {
      const size_t k = shot.place == Place::RareSpot ? 0 : 1;
      if (k < rare.size()) spot(rare[k], rare[k]->rareCarNumber);
      break;
    }
    case Place::MissionSpot:
      if (!ordinary.empty() && !c.missionTemplates.empty())
        spot(ordinary[0], c.missionTemplates[size_t(ordinary[0]->templateIndex) % c.missionTemplates.size()].carNumber);
      break;
    case Place::Radar:
      if (!c.radars.empty()) st.at = c.radars[0].measuringPoint.position, st.yawDeg = c.radars[0].measuringPoint.yawDeg;
      break;
    case Place::Zone:
      if (!c.netZones.empty()) st.at = c.netZones[0].pose.position, st.yawDeg = c.netZones[0].pose.yawDeg;
      break;
    case Place::EventStart:
      if (!c.events.empty()) st.at = c.events[0].pose.position, st.yawDeg = c.events[0].pose.yawDeg;
      break;
    case Place::Ticket:
      if (!c.tickets.empty()) st.at = c.tickets[0].position;
      break;
  }
  return st;
}

glm::ivec2 chunkOf(const glm::vec3& p) {
  return {static_cast<int>(std::floor(p.x / city::kChunkM)), static_cast<int>(std::floor(p.z / city::kChunkM))};
}

// The chunks around a place (its own and the neighbours the view may reach), as renderers.
void placeChunks(Engine& e, GameObject& booth, const city::CityMeshes& meshes, const city::CityMaterials& looks,
                 const std::set<std::pair<int, int>>& wanted) {
  for (const city::CityChunk& chunk : meshes.chunks) {
    if (!wanted.count({chunk.cell.x, chunk.cell.y})) continue;
    for (size_t s = 0; s < city::kSurfaceCount; ++s) {
      if (!chunk.meshes[s]) continue;
      GameObject& o = e.create("BoothCity", &booth);
      o.transform().setPosition(kBoothDrop);
      o.add<MeshFilter>().mesh = chunk.meshes[s];
      auto& r = o.add<MeshRenderer>();
      r.sharedMaterials = {looks.surfaces[s]};
      r.castShadows = false;
      r.receiveShadows = false;
    }
  }
}

}  // namespace

void InboxPictures::layOut() {
  if (sheet) return;
  const int rows = (kPictures + kColumns - 1) / kColumns;
  sheet = std::make_shared<RenderTarget>(kColumns * kCellW, rows * kCellH);
  for (int i = 0; i < kPictures; ++i)
    sprites_[size_t(i)] = sheetCell(sheet, i, kColumns, {kCellW, kCellH}, "message picture " + std::to_string(i + 1));
}

std::shared_ptr<Sprite> InboxPictures::picture(int message) {
  layOut();
  return message >= 1 && message <= kPictures ? sprites_[size_t(message - 1)] : nullptr;
}

size_t InboxPictures::sheetBytes() const {
  return sheet ? static_cast<size_t>(sheet->width) * static_cast<size_t>(sheet->height) * 4 : 0;
}

void InboxPictures::takePictures(Engine& e) {
  layOut();
  if (taken || booth_ || e.options().headless || !city) return;
  GameObject* holder = e.find("MainGame");
  auto* shop = holder ? holder->get<carshopGUI>() : nullptr;
  if (!shop) return;
  const city::PreparedCity c = city();
  if (!c.data || !c.meshes) return;
  // Taken once the booth has drawn: a booth gone before that (the scene left in its frames)
  // leaves the pictures to the next showing rather than blank for the rest of the run.
  GameObject& booth = e.create("InboxBooth");
  booth_ = booth;
  booth.add<PictureBooth>().onTaken = [this] { taken = true; };
  std::set<std::pair<int, int>> chunks;
  for (int i = 0; i < kPictures; ++i) {
    const Stand st = standFor(*c.data, kShots[i]);
    const glm::ivec2 cell = chunkOf(st.at);
    for (int dx = -1; dx <= 1; ++dx)
      for (int dz = -1; dz <= 1; ++dz) {
        // Only the neighbours the view can reach from a place near the chunk's edge.
        const glm::vec3 edge = st.at + glm::vec3(dx, 0, dz) * kPictureViewM;
        if (chunkOf(edge) == cell + glm::ivec2(dx, dz)) chunks.insert({cell.x + dx, cell.y + dz});
      }
    const glm::vec3 at = st.at + kBoothDrop;
    const int car = shop->hasTemplate(st.car) ? st.car : kStarterCar;
    if (shop->hasTemplate(car)) {
      GameObject& model = e.instantiate(shop->CarShopList[size_t(car)], at, glm::angleAxis(st.yawDeg * kRadPerDeg, glm::vec3(0, 1, 0)));
      standForShow(model);
      model.setParent(&booth);
    }
    const glm::vec3 forward = dirOfYaw(st.yawDeg), right = glm::normalize(glm::cross(forward, glm::vec3(0, 1, 0)));
    BoothLens lens;
    lens.eye = at + forward * kLensAheadM - right * kLensSideM + glm::vec3(0, kLensUpM, 0);
    lens.lookAt = at + kAimAbove;
    lens.fieldOfView = 50;
    lens.farClipM = kPictureViewM;
    lens.sky = true;
    boothCamera(e, booth, lens, sheet, i, kColumns, {kCellW, kCellH});
  }
  placeChunks(e, booth, *c.meshes, city::makeCityMaterials(c.data->seed, mainGame(e).languageGame), chunks);
}

void InboxPictureTaker::onEnable() { inboxPictures(engine()).takePictures(engine()); }

InboxPictures& inboxPictures(Engine& e) {
  GameObject* holder = e.find("MainGame");
  if (!holder) holder = &e.create("MainGame");
  auto* p = holder->get<InboxPictures>();
  if (!p) p = &holder->add<InboxPictures>();
  return *p;
}

}  // namespace dd
