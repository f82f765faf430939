// Writes the seed files of the save reader's fuzz target into the folder given: the save of
// a fresh start, one with arrays of other lengths, and a foreign class of the same shape.
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "nrbf/Writer.h"
#include "state/MainGameState.h"
#include "state/SaveRecord.h"
#include "state/SaveSystem.h"
#include "state/carshopGUI.h"

namespace {

bool writeFile(const std::filesystem::path& p, const std::vector<uint8_t>& bytes) {
  std::ofstream out(p, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_save_corpus DIR\n");
    return 2;
  }
  std::filesystem::path dir = argv[1];
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);

  dd::Save fresh = dd::SaveSystem::buildSave(dd::MainGameState{}, dd::carshopGUI::startingUnlocks());
  dd::Save odd = fresh;
  odd.datePlay = (int64_t{1} << 62) | 638249571121234567;
  odd.CarsOpened.resize(3);
  odd.netstates_a.clear();
  odd.helpfunc.assign(7, 1.0f);
  dd::nrbf::ClassObject foreign{"Other", "Thing", {{"a", true}, {"b", std::vector<float>{1, 2}}}};

  bool ok = writeFile(dir / "fresh.sav", dd::encodeSave(fresh)) &&
            writeFile(dir / "odd-lengths.sav", dd::encodeSave(odd)) &&
            writeFile(dir / "foreign.sav", dd::nrbf::write(foreign));
  if (!ok) std::fprintf(stderr, "make_save_corpus: cannot write into %s\n", dir.c_str());
  return ok ? 0 : 1;
}
