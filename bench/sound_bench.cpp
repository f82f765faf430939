// Sound costs: synthesizing every clip at start-up, and one frame of the audio system with
// the sources a busy street sounds at once, mixed on the loopback device.
#include <benchmark/benchmark.h>

#include "content/sound/SoundBank.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"

namespace {

void BM_SynthesizeAllSounds(benchmark::State& state) {
  for (auto _ : state) {
    dd::SoundBank bank;
    bank.buildAll();
    benchmark::DoNotOptimize(bank.clip("music_1"));
  }
  state.SetLabel("every clip of the bank, from nothing");
}
BENCHMARK(BM_SynthesizeAllSounds)->Unit(benchmark::kMillisecond);

void BM_AudioFrame(benchmark::State& state) {
  dd::Engine e;
  e.log().setEcho(false);
  auto& audio = e.addSystem(std::make_unique<dd::AudioSystem>(e, dd::AudioOutput::Loopback));
  const char* clips[] = {"engine_idle", "engine_mid", "tyre_skid", "wind", "music_2"};
  const int sources = static_cast<int>(state.range(0));
  for (int i = 0; i < sources; ++i) {
    auto& s = e.create("speaker").add<dd::AudioSource>();
    s.setClip(dd::soundClip(e, clips[i % 5]));
    s.setLoop(true);
    s.setSpatialBlend(i % 2);
    s.transform().setPosition({float(i), 0, 10});
    s.play();
  }
  for (auto _ : state) {
    e.frame(1 / 60.f);
    benchmark::DoNotOptimize(audio.renderLoopback(dd::AudioSystem::kLoopbackRate / 60));
  }
  state.SetLabel(audio.hasDevice() ? "sync + 1/60 s of mix" : "no loopback device: sync only");
}
BENCHMARK(BM_AudioFrame)->Arg(16)->Arg(48)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
