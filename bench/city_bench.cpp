// The city's build cost: the data (road graph, lots, spots) and the chunked meshes, each on
// one core, with the size of what they hold.
#include <benchmark/benchmark.h>

#include "content/city/CityMeshes.h"

namespace {

void BM_BuildCityData(benchmark::State& state) {
  size_t buildings = 0;
  for (auto _ : state) {
    dd::city::CityData city = dd::city::buildCity(1);
    buildings = city.buildings.size();
    benchmark::DoNotOptimize(city);
  }
  state.counters["buildings"] = double(buildings);
}
BENCHMARK(BM_BuildCityData)->Unit(benchmark::kMillisecond);

void BM_BuildCityMeshes(benchmark::State& state) {
  dd::city::CityData city = dd::city::buildCity(1);
  size_t bytes = 0, vertices = 0, chunks = 0;
  for (auto _ : state) {
    dd::city::CityMeshes meshes = dd::city::buildCityMeshes(city);
    bytes = meshes.bytes();
    vertices = meshes.vertexCount;
    chunks = meshes.chunks.size();
    benchmark::DoNotOptimize(meshes);
  }
  state.counters["MB"] = double(bytes) / (1 << 20);
  state.counters["vertices"] = double(vertices);
  state.counters["chunks"] = double(chunks);
}
BENCHMARK(BM_BuildCityMeshes)->Unit(benchmark::kMillisecond);

}  // namespace
BENCHMARK_MAIN();
