// Engine core costs: one update pass over many trivial behaviours, and name look-ups.
#include <benchmark/benchmark.h>

#include "engine/core/Engine.h"

namespace {

struct Trivial : dd::Behaviour {
  int ticks = 0;
  void update() override { ++ticks; }
};

void BM_UpdatePass10k(benchmark::State& state) {
  dd::Engine e;
  for (int i = 0; i < 10000; ++i) e.create("b" + std::to_string(i)).add<Trivial>();
  e.frame(1 / 60.f);  // start everything
  e.time().setTimeScale(0);  // no fixed steps: the pass is all that runs
  for (auto _ : state) e.frame(1 / 60.f);
  state.SetLabel("one frame, 10,000 behaviours");
}
BENCHMARK(BM_UpdatePass10k)->Unit(benchmark::kMicrosecond);

void BM_FindByName(benchmark::State& state) {
  dd::Engine e;
  std::vector<std::string> names;
  for (int i = 0; i < 10000; ++i) names.push_back("object_" + std::to_string(i));
  for (auto& n : names) e.create(n);
  size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(e.find(names[i]));
    i = (i + 7919) % names.size();
  }
}
BENCHMARK(BM_FindByName)->Iterations(1000000);

}  // namespace

BENCHMARK_MAIN();
