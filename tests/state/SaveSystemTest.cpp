/*
 * Tests saving and loading through real files in temporary folders: what is written, what comes
 * back, and what happens when the save, its backup or the disk is bad. A typical test arranges the
 * bytes of game0.sav and game0.sav.bak, builds a game on that folder, calls LoadGame or SaveGame,
 * and checks the files, the shared state and the log. Only one game at a time can save in a
 * folder, so a test that needs a later game to save ends the earlier one first. The closing tests
 * cover the readable dump and the date format.
 */
#include <sys/stat.h>

#include <cstring>
#include <functional>
#include <limits>
#include <nlohmann/json.hpp>

#include "StateFixture.h"
#include "state/DateTimeNow.h"
#include "state/SaveFile.h"

namespace dd::test {
namespace {

namespace fs = std::filesystem;

// Ends at the opening bracket because the reason that follows differs with the damage.
const std::string kDamagedLine = "[save] error: game0.sav cannot be read (";

TEST(SaveGame, FirstStartWritesTheDefaults) {
  TempFolder dir;
  SaveGame game(dir.path());
  game.save->LoadGame();
  const auto& lines = game.engine.log().lines();
  ASSERT_GE(lines.size(), 2u);
  // With no file, LoadGame saves the defaults first and reports the missing file afterwards.
  EXPECT_EQ(lines[lines.size() - 2], "Saved");
  EXPECT_EQ(lines.back(), "Error load, no save file");

  Save stored;
  std::string why;
  ASSERT_TRUE(decodeSave(readBytes(dir / "game0.sav"), stored, why)) << why;
  EXPECT_EQ(stored, game.current());
  EXPECT_EQ(stored.pl_money, 100000);
  EXPECT_EQ(stored.pl_lvl, 1);
  EXPECT_EQ(stored.pl_keys_2 + stored.pl_keys_3 + stored.pl_keys_4, 6);
  EXPECT_EQ(stored.pl_repair, 2);
  EXPECT_EQ(stored.carnum, 155);
  EXPECT_EQ(stored.CarsOpened.size(), 155u);
  EXPECT_EQ(stored.netstates_a.size(), 100u);
}

TEST(SaveGame, SaveThenLoadReturnsEveryMember) {
  TempFolder dir;
  Save wanted = distinctiveSave();
  {
    SaveGame game(dir.path());
    SaveSystem::applySave(wanted, game.state(), game.shop->CarsOpened);
    game.save->SaveGame();
    EXPECT_TRUE(game.engine.log().contains("Saved"));
  }
  SaveGame fresh(dir.path());
  fresh.state().CameraPlayer = true;  // not saved: a load leaves it alone
  fresh.state().numScene = 3;
  fresh.save->LoadGame();
  EXPECT_TRUE(fresh.engine.log().contains("Loaded"));
  EXPECT_EQ(fresh.current(), asLoaded(wanted));
  EXPECT_TRUE(fresh.state().CameraPlayer);
  EXPECT_EQ(fresh.state().numScene, 3);
  // A fresh state has 100 entries here, so a length of 0 shows that the loaded list replaced the
  // default one; the 160 unlock flags likewise differ from the usual 155.
  EXPECT_EQ(fresh.state().helpfunc.size(), 0u);
  EXPECT_EQ(fresh.shop->CarsOpened.size(), 160u);
}

TEST(SaveGame, KeepsThePreviousGoodFileAsBackup) {
  TempFolder dir;
  SaveGame game(dir.path());
  game.save->SaveGame();
  // The first save had no earlier file to keep, so a backup appears only with the second, holding
  // the first one's exact bytes.
  EXPECT_FALSE(fs::exists(dir / "game0.sav.bak"));
  auto first = readBytes(dir / "game0.sav");
  game.state().pl_money = 5;
  game.save->SaveGame();
  EXPECT_EQ(readBytes(dir / "game0.sav.bak"), first);
  EXPECT_FALSE(fs::exists(dir / "game0.sav.tmp"));
}

TEST(SaveGame, ACrashAfterTheTemporaryFileLeavesThePreviousSave) {
  TempFolder dir;
  {
    SaveGame game(dir.path());
    game.state().pl_money = 1111;
    game.save->SaveGame();
    game.state().pl_money = 2222;
    std::string why;
    // Stops the write once the temporary file is complete but before it replaces game0.sav, which
    // leaves the disk as a crash at that moment would.
    ASSERT_TRUE(savefile::writeReplacing(dir / "game0.sav", encodeSave(game.current()), why,
                                         savefile::Stop::AfterTempWritten));
    ASSERT_TRUE(fs::exists(savefile::temporaryFor(dir / "game0.sav")));
  }
  // What an older game or another process left behind goes too.
  writeBytes(dir / "game0.sav.tmp", {1});
  writeBytes(dir / "game0.sav.bak.4242.tmp", {2});
  SaveGame restarted(dir.path());
  restarted.save->LoadGame();
  EXPECT_TRUE(restarted.engine.log().contains("Loaded"));
  EXPECT_EQ(restarted.state().pl_money, 1111);
  for (const auto& entry : fs::directory_iterator(dir.path()))
    EXPECT_FALSE(savefile::isTemporaryOf(entry.path().filename().string(), "game0.sav"))
        << entry.path();
}

// Offsets of the default save's bytes, found by content so the table reads as intended.
size_t find(const std::vector<uint8_t>& b, const std::string& text) {
  // A text that is absent gives b.size(), so the result is an offset only for text known to be in
  // the buffer.
  auto it = std::search(b.begin(), b.end(), text.begin(), text.end());
  return static_cast<size_t>(it - b.begin());
}

// One way to spoil a good save: edit changes a copy of the bytes in place, and reason must occur
// in the logged line.
struct Damage {
  std::string what;
  std::function<void(std::vector<uint8_t>&)> edit;
  std::string reason;  // a part of the logged reason
};

// Some edits capture good by reference and look up offsets in it when they run, so the vector
// passed in must outlive the returned table.
std::vector<Damage> damageTable(const std::vector<uint8_t>& good) {
  // Single flipped bits make the message predictable: 'y' with 0x01 flipped is 'x', hence
  // pl_monex, and 'e' with 0x20 flipped is 'E', hence SavE. The 0x04 searched for in front of Save
  // is the string's length byte.
  std::vector<Damage> table = {
      {"empty file", [](auto& b) { b.clear(); }, "the file ends inside the stream header"},
      {"flipped byte in a member name", [&](auto& b) { b[find(good, "pl_money") + 7] ^= 0x01; },
       "member 2 is pl_monex, expected pl_money"},
      {"flipped byte in the class name", [&](auto& b) { b[find(good, "\x04Save") + 4] ^= 0x20; },
       "the file holds a \"SavE\", not a Save"},
      {"int member written as Single",
       [&](auto& b) { b[find(good, "steersize") + 9 + 31 + 1] = 11; },
       "member pl_money is Single, expected Int32"},
      {"unlock list of Single",
       [&](auto& b) {
         // After the last member name, 9 bytes long, come 31 kind bytes, one for each member, and
         // then the primitive type bytes. Offset 31 + 8 is therefore the type of the ninth member,
         // and 11 means Single.
         size_t types = find(good, "steersize") + 9;
         b[types + 31 + 8] = 11;  // CarsOpened's primitive type
       },
       "array CarsOpened holds primitive type 8, its member says Single"},
      {"a second class record", [](auto& b) { b.back() = 0x05; b.push_back(0x0b); },
       "expected the end record, found record type 5"},
      {"garbage after the end", [](auto& b) { b.insert(b.end(), {1, 2, 3}); },
       "3 bytes follow the end record"},
      {"absurd array length",
       [](auto& b) {
         size_t at = 0;
         for (size_t i = 0; i + 10 < b.size(); ++i)  // the first array record: id 3
           if (b[i] == 0x0f && b[i + 1] == 3 && b[i + 2] == 0) {
             // The length follows one record type byte and a four-byte id, hence the offset of 5.
             at = i + 5;
             break;
           }
         int32_t huge = 2000000000;
         std::memcpy(&b[at], &huge, 4);
       },
       "array CarsOpened has length 2000000000"},
      {"a foreign file", [](auto& b) { b.assign({'P', 'K', 3, 4, 0, 0}); }, "expected the stream header"},
  };
  return table;
}

TEST(LoadGame, DamagedFilesAreKeptAsideAndTheDefaultsStay) {
  TempFolder dir;
  std::vector<uint8_t> good;
  {
    SaveGame game(dir.path());
    game.save->SaveGame();
    good = readBytes(dir / "game0.sav");
  }
  auto check = [&](const std::string& what, const std::vector<uint8_t>& damaged,
                   const std::string& reason) {
    // Each case starts from an emptied folder, so the file set aside takes the number 1 and a
    // second one would show as damaged-2.
    fs::remove_all(dir.path());
    fs::create_directories(dir.path());
    writeBytes(dir / "game0.sav", damaged);
    SaveGame game(dir.path());
    game.state().pl_money = 777;  // what the game had before the load
    game.save->LoadGame();
    const auto& lines = game.engine.log().lines();
    // One line must carry the fixed start, the expected reason and the new file name together;
    // separate searches could be satisfied by different lines.
    bool logged = std::any_of(lines.begin(), lines.end(), [&](const std::string& l) {
      return l.rfind(kDamagedLine, 0) == 0 && l.find(reason) != std::string::npos &&
             l.find("kept as game0.sav.damaged-1") != std::string::npos;
    });
    EXPECT_TRUE(logged) << what << "\n  last line: " << lines.back();
    EXPECT_FALSE(game.engine.log().contains("Loaded")) << what;
    EXPECT_EQ(readBytes(dir / "game0.sav.damaged-1"), damaged) << what;
    EXPECT_EQ(game.state().pl_money, 777) << what;
    // The next save does not meet the damaged file again.
    game.save->SaveGame();
    EXPECT_TRUE(fs::exists(dir / "game0.sav.damaged-1")) << what;
    EXPECT_FALSE(fs::exists(dir / "game0.sav.damaged-2")) << what;
  };
  for (const Damage& d : damageTable(good)) {
    std::vector<uint8_t> bytes = good;
    d.edit(bytes);
    check(d.what, bytes, d.reason);
  }
  // Cuts the file at every length from 0 to one byte short of whole, so record boundaries and
  // points inside records are both tried.
  for (size_t n = 0; n < good.size(); ++n)
    check("truncated to " + std::to_string(n), std::vector<uint8_t>(good.begin(), good.begin() + n),
          "the file ends inside");
}

TEST(LoadGame, ADamagedFileFallsBackToTheBackup) {
  TempFolder dir;
  {
    SaveGame game(dir.path());
    game.state().pl_money = 4242;
    // Car 37 is closed by default, so finding it open after the load shows that the unlock list
    // came from the backup along with the money.
    game.shop->CarsOpened[37] = 1;
    game.save->SaveGame();
    game.state().pl_money = 99;
    game.save->SaveGame();  // 4242 is now the backup
  }
  auto damaged = readBytes(dir / "game0.sav");
  damaged.resize(damaged.size() / 2);
  writeBytes(dir / "game0.sav", damaged);

  SaveGame game(dir.path());
  // The load sets the cut file aside, reads the backup with 4242 and makes its content the save
  // again; the 99 of the last save is gone with the damaged file.
  game.save->LoadGame();
  EXPECT_TRUE(game.engine.log().contains("[save] warning: loaded the backup game0.sav.bak"));
  EXPECT_TRUE(game.engine.log().contains("Loaded"));
  EXPECT_EQ(game.state().pl_money, 4242);
  EXPECT_EQ(game.shop->CarsOpened[37], 1);
  EXPECT_EQ(readBytes(dir / "game0.sav.damaged-1"), damaged);
  // The backup's content is the save file again.
  SaveGame restarted(dir.path());
  restarted.save->LoadGame();
  EXPECT_EQ(restarted.state().pl_money, 4242);
}

TEST(LoadGame, ADamagedBackupIsKeptAsideToo) {
  TempFolder dir;
  writeBytes(dir / "game0.sav", {0, 1, 2});
  writeBytes(dir / "game0.sav.bak", {9, 9});
  SaveGame game(dir.path());
  game.save->LoadGame();
  EXPECT_TRUE(fs::exists(dir / "game0.sav.damaged-1"));
  EXPECT_EQ(readBytes(dir / "game0.sav.bak.damaged-1"), (std::vector<uint8_t>{9, 9}));
  EXPECT_TRUE(game.engine.log().contains(
      "[save] warning: no readable save: the game goes on with the state it has"));
  EXPECT_EQ(game.state().pl_money, 100000);
}

TEST(SaveGame, AnUnreadableFileIsSetAsideBeforeItIsReplaced) {
  TempFolder dir;
  writeBytes(dir / "game0.sav", {1, 2, 3});
  SaveGame game(dir.path());
  game.save->SaveGame();
  EXPECT_EQ(readBytes(dir / "game0.sav.damaged-1"), (std::vector<uint8_t>{1, 2, 3}));
  // Unreadable bytes must not become the backup, so the old content is found only under the
  // damaged-1 name.
  EXPECT_FALSE(fs::exists(dir / "game0.sav.bak"));
  Save stored;
  std::string why;
  EXPECT_TRUE(decodeSave(readBytes(dir / "game0.sav"), stored, why)) << why;
}

// A game saved with `money`, then saved once more so that it is also the backup.
std::vector<uint8_t> saveTwiceWithMoney(const fs::path& dir, int money) {
  SaveGame game(dir);
  game.state().pl_money = money;
  game.save->SaveGame();
  game.save->SaveGame();
  return readBytes(dir / "game0.sav");
}

TEST(LoadGame, AMissingFileBesideAGoodBackupLoadsTheBackupAndWritesItBack) {
  TempFolder dir;
  auto good = saveTwiceWithMoney(dir.path(), 1234567);
  fs::remove(dir / "game0.sav");  // killed between setting a damaged file aside and recovery
  {
    SaveGame game(dir.path());
    game.save->LoadGame();
    EXPECT_EQ(game.state().pl_money, 1234567);
    EXPECT_FALSE(game.engine.log().contains("Error load, no save file"));
    EXPECT_EQ(readBytes(dir / "game0.sav"), good);  // written back before anything else
    game.state().pl_money = 5;
    game.save->SaveGame();
  }
  EXPECT_EQ(readBytes(dir / "game0.sav.bak"), good);
}

TEST(LoadGame, AFileThatCannotBeReadStaysAndIsNotSavedOver) {
  struct Case {
    const char* what;
    std::function<void(const fs::path&)> make;
  };
  // None of these gives the loader any bytes to judge, so unlike damaged content they must be
  // neither moved aside nor replaced. The FIFO has no writer, so a read that waited for one would
  // hang the test.
  const Case cases[] = {
      {"a folder", [](const fs::path& p) { fs::create_directory(p); }},
      {"a FIFO", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0); }},
      {"no read permission",
       [](const fs::path& p) {
         writeBytes(p, {1, 2, 3});
         fs::permissions(p, fs::perms::none);
       }},
  };
  for (const Case& c : cases) {
    TempFolder dir;
    auto good = saveTwiceWithMoney(dir.path(), 4242);
    fs::remove(dir / "game0.sav");
    c.make(dir / "game0.sav");
    std::vector<uint8_t> probe;
    std::string why;
    if (savefile::readAll(dir / "game0.sav", probe, why) == savefile::Read::Ok) {
      fs::permissions(dir / "game0.sav", fs::perms::owner_all);
      continue;  // as root, a file without read permission still reads
    }
    SaveGame game(dir.path());
    game.save->LoadGame();
    game.state().pl_money = 7;
    // Saved twice to show that the refusal lasts and that the error is logged once, not once for
    // each attempt.
    game.save->SaveGame();
    game.save->SaveGame();
    EXPECT_FALSE(fs::exists(dir / "game0.sav.damaged-1")) << c.what;
    EXPECT_TRUE(savefile::present(dir / "game0.sav")) << c.what;
    EXPECT_EQ(readBytes(dir / "game0.sav.bak"), good) << c.what;
    const auto& lines = game.engine.log().lines();
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const std::string& l) { return l.starts_with("[save] error"); }),
              1)
        << c.what;
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const std::string& l) {
      return l.starts_with("[save] error: game0.sav cannot be read (") &&
             l.ends_with(") and stays where it is; nothing is saved over it");
    })) << c.what;
    EXPECT_EQ(game.engine.shared<SaveStatus>().trouble, SaveTrouble::FileUnreadable) << c.what;
    fs::permissions(dir / "game0.sav", fs::perms::owner_all);
  }
}

TEST(SaveGame, AnUnreadableBackupIsKeptAsideBeforeItIsReplaced) {
  TempFolder dir;
  SaveGame game(dir.path());
  game.save->SaveGame();
  // After a single save there is no backup yet, so this plants a broken one where the next save
  // wants to put the current file.
  writeBytes(dir / "game0.sav.bak", {9, 9});
  game.save->SaveGame();
  EXPECT_EQ(readBytes(dir / "game0.sav.bak.damaged-1"), (std::vector<uint8_t>{9, 9}));
  EXPECT_TRUE(game.engine.log().contains(
      "[save] error: game0.sav.bak cannot be read (at byte 0: expected the stream header, found "
      "record type 9); kept as game0.sav.bak.damaged-1"));
  EXPECT_EQ(readBytes(dir / "game0.sav.bak"), readBytes(dir / "game0.sav"));
}

TEST(LoadGame, ValuesTheGameCannotUseTakeTheirDefaults) {
  constexpr float kInf = std::numeric_limits<float>::infinity();
  constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
  struct Case {
    // Applied twice: to the save that is written to disk, and later to the loaded result, to undo
    // the one repair before comparing.
    std::function<void(Save&)> poison;
    std::string line;  // the one log line, after "[save] warning: "
    std::function<bool(const MainGameState&)> repaired;
  };
  // The first row uses the smallest positive float, which is finite and above zero, so testing
  // only for NaN, infinity or sign would let it through.
  const Case cases[] = {
      {[](Save& s) { s.w_distance = 1.4e-45f; },
       "w_distance = 1.40129846e-45 is a value the game cannot use; it starts again from 1500",
       [](const MainGameState& g) { return g.w_distance == 1500; }},
      {[&](Save& s) { s.susplift = -kInf; },
       "susplift = -Infinity is a value the game cannot use; it starts again from 0",
       [](const MainGameState& g) { return g.susplift == 0; }},
      {[&](Save& s) { s.pl_score = kNaN; },
       "pl_score = NaN is a value the game cannot use; it starts again from 0",
       [](const MainGameState& g) { return g.pl_score == 0; }},
      {[&](Save& s) { s.pl_lvl = kInf; },
       "pl_lvl = Infinity is a value the game cannot use; it starts again from 1",
       [](const MainGameState& g) { return g.pl_lvl == 1; }},
      {[](Save& s) { s.pl_lvl = 0; },
       "pl_lvl = 0 is a value the game cannot use; it starts again from 1",
       [](const MainGameState& g) { return g.pl_lvl == 1; }},
      {[](Save& s) { s.carnum = 999; },
       "carnum = 999 is a value the game cannot use; it starts again from 155",
       [](const MainGameState& g) { return g.carnum == 155; }},
      {[](Save& s) { s.pl_keys_3 = -4; },
       "pl_keys_3 = -4 is a value the game cannot use; it starts again from 2",
       [](const MainGameState& g) { return g.pl_keys_3 == 2; }},
      {[](Save& s) { s.pl_money = -1; },
       "pl_money = -1 is a value the game cannot use; it starts again from 100000",
       [](const MainGameState& g) { return g.pl_money == 100000; }},
      {[&](Save& s) { s.netstates_a[3] = kNaN, s.netstates_a[9] = -kInf; },
       "netstates_a: 2 entries the game cannot use ([3] = NaN) set to 0",
       [](const MainGameState& g) { return g.netstates_a[3] == 0 && g.netstates_a[9] == 0; }},
  };
  for (const Case& c : cases) {
    TempFolder dir;
    Save poisoned = asLoaded(distinctiveSave());  // full-length arrays: only the poison is repaired
    c.poison(poisoned);
    writeBytes(dir / "game0.sav", encodeSave(poisoned));
    SaveGame game(dir.path());
    game.save->LoadGame();
    const auto& lines = game.engine.log().lines();
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const std::string& l) { return l.starts_with("[save] warning"); }),
              1)
        << c.line;
    EXPECT_TRUE(game.engine.log().contains("[save] warning: " + c.line)) << lines.front();
    EXPECT_TRUE(c.repaired(game.state())) << c.line;
    // Everything else is as stored.
    Save expected = game.current();
    // Putting the poison back into the loaded state must give the stored bytes again, so nothing
    // but the bad value was replaced. The encoded forms are compared because NaN is not equal to
    // itself.
    c.poison(expected);
    EXPECT_EQ(encodeSave(expected), encodeSave(poisoned)) << c.line;
    // The file as it was becomes the backup once.
    game.save->SaveGame();
    EXPECT_EQ(readBytes(dir / "game0.sav.bak"), encodeSave(poisoned)) << c.line;
  }
}

TEST(SaveGame, OneGameAtATimePerDataFolder) {
  TempFolder dir;
  SaveGame first(dir.path());
  first.save->LoadGame();
  // The first game is still alive and holds the folder, so the second runs on but its money of 1
  // must not reach the file.
  SaveGame second(dir.path());
  second.save->LoadGame();
  second.state().pl_money = 1;
  second.save->SaveGame();
  EXPECT_TRUE(second.engine.log().contains(
      "[save] error: another game is using this data folder: this game plays on without saving"));
  EXPECT_EQ(second.engine.shared<SaveStatus>().trouble, SaveTrouble::FolderInUse);
  first.state().pl_money = 2;
  first.save->SaveGame();
  Save stored;
  std::string why;
  ASSERT_TRUE(decodeSave(readBytes(dir / "game0.sav"), stored, why)) << why;
  EXPECT_EQ(stored.pl_money, 2);
  EXPECT_NE(savefile::temporaryFor(dir / "game0.sav"), dir / "game0.sav.tmp");
}

TEST(SaveGame, AFailedSaveKeepsTheFileAndTellsThePlayerAtMostOnceAMinute) {
  TempFolder dir;
  auto good = saveTwiceWithMoney(dir.path(), 31337);
  SaveGame game(dir.path());
  game.save->LoadGame();
  game.state().pl_money = 1;
  const SaveStatus& status = game.engine.shared<SaveStatus>();
  // The waits add up to 0, 30, 61 and 62 s. The first failure gives a notice, the one at 30 s
  // stays quiet, the one at 61 s is past the minute and gives the second, and the last is quiet
  // again.
  struct Attempt {
    float afterS;  // real time that passes first
    int notices;
  };
  // Every temporary file written goes to /dev/full, as on a full disk.
  for (Attempt a : {Attempt{0, 1}, Attempt{30, 1}, Attempt{31, 2}, Attempt{1, 2}}) {
    for (float t = 0; t < a.afterS; t += 0.25f) game.engine.frame(0.25f);
    // The device refuses writes for lack of space, so the save fails before it can replace
    // game0.sav. create_symlink throws if the path exists, so each round also relies on the failed
    // save having removed its temporary file.
    fs::create_symlink("/dev/full", savefile::temporaryFor(dir / "game0.sav"));
    game.save->SaveGame();
    EXPECT_EQ(status.trouble, SaveTrouble::DiskFull);
    EXPECT_EQ(status.notices, a.notices) << a.afterS;
    EXPECT_EQ(readBytes(dir / "game0.sav"), good);
  }
  EXPECT_EQ(game.engine.log().count("Saved"), 0);
  game.save->SaveGame();
  EXPECT_EQ(status.trouble, SaveTrouble::None);
  EXPECT_TRUE(game.engine.log().contains("Saved"));
}

TEST(SaveGame, ClosingOrLeavingTheGameSavesOnceTheSaveWasLoaded) {
  TempFolder dir;
  saveTwiceWithMoney(dir.path(), 55);
  auto storedMoney = [&] {
    Save stored;
    std::string why;
    decodeSave(readBytes(dir / "game0.sav"), stored, why);
    return stored.pl_money;
  };
  {
    // A game that never loaded must not write its default 100000 over the stored 55.
    SaveGame neverLoaded(dir.path());
    neverLoaded.engine.frame(0.1f);
    neverLoaded.engine.applicationPause(true);
    neverLoaded.engine.applicationQuit();
  }
  EXPECT_EQ(storedMoney(), 55);
  SaveGame game(dir.path());
  game.save->LoadGame();
  game.engine.frame(0.1f);
  game.state().pl_money = 61;
  // Pausing and quitting each save on their own, so the money changes in between to tell the two
  // writes apart.
  game.engine.applicationPause(true);
  EXPECT_EQ(storedMoney(), 61);
  game.state().pl_money = 63;
  game.engine.applicationQuit();
  EXPECT_EQ(storedMoney(), 63);
}

TEST(SaveShow, PrintsAllMembersOrSaysWhy) {
  TempFolder dir;
  SaveGame game(dir.path());
  SaveSystem::applySave(distinctiveSave(), game.state(), game.shop->CarsOpened);
  game.save->SaveGame();
  std::string out, err;
  ASSERT_TRUE(showSaveFile((dir / "game0.sav").string(), out, err)) << err;
  // Parsed as ordered_json because plain json sorts its keys, which would lose the check that
  // datePlay comes first.
  auto j = nlohmann::ordered_json::parse(out);
  EXPECT_EQ(j.size(), 31u);
  EXPECT_EQ(j.begin().key(), "datePlay");
  EXPECT_EQ(j["datePlay"]["text"], "2023-07-14T18:45:12.1234567Z");
  EXPECT_EQ(j["datePlay"]["kind"], "Utc");
  EXPECT_EQ(j["pl_money"], 987654321);
  EXPECT_EQ(j["CarsOpened"].size(), 160u);
  EXPECT_EQ(j["steersize"], 1.75);

  // Byte 0 is the header's record type and is accepted; the four-byte field after it has only one
  // byte left, so the error names byte 1.
  writeBytes(dir / "bad.sav", {0, 1});
  EXPECT_FALSE(showSaveFile((dir / "bad.sav").string(), out, err));
  EXPECT_NE(err.find("cannot be read as a save: at byte 1: the file ends inside the stream header"),
            std::string::npos)
      << err;
  EXPECT_TRUE(fs::exists(dir / "bad.sav"));  // showing never moves a file
}

TEST(SaveShow, TellsNaNAndBothInfinitiesApart) {
  Save s = distinctiveSave();
  s.pl_score = std::numeric_limits<float>::quiet_NaN();
  s.volmas = std::numeric_limits<float>::infinity();
  s.netstates_a[2] = -std::numeric_limits<float>::infinity();
  // JSON has no number for these values, so they become strings; an ordinary entry stays a number,
  // as index 3 shows.
  auto j = saveToJson(s);
  EXPECT_EQ(j["pl_score"], "NaN");
  EXPECT_EQ(j["volmas"], "Infinity");
  EXPECT_EQ(j["netstates_a"][2], "-Infinity");
  EXPECT_EQ(j["netstates_a"][3], 1.5);
}

TEST(SaveRecord, DatesReadAsTheCalendarDoes) {
  // A tick is 100 ns, so a day is 86400 s times 10 million.
  constexpr int64_t kTicksPerDay = 864000000000;
  EXPECT_EQ(formatDateTime(0), "0001-01-01T00:00:00.0000000");
  // Day 59 counted from 0 is 1 March: January has 31 days and February 28, as year 1 is not a leap
  // year.
  EXPECT_EQ(formatDateTime(kTicksPerDay * 59), "0001-03-01T00:00:00.0000000");
  // The top two bits hold the kind and the rest the ticks; a 1 in those two bits means Utc and
  // adds the Z.
  EXPECT_EQ(formatDateTime(621355968000000000 | (int64_t{1} << 62)), "1970-01-01T00:00:00.0000000Z");
  EXPECT_EQ(formatDateTime(3155378975999999999), "9999-12-31T23:59:59.9999999");
  EXPECT_EQ(formatDateTime(630873792000000000), "2000-02-29T00:00:00.0000000");

  // The clock gives no fixed value to compare with, so only the kind (2, Local), the century and
  // the tick part are checked.
  int64_t now = dateTimeNow();
  EXPECT_EQ(nrbf::DateTime{now}.kind(), 2);
  EXPECT_EQ(formatDateTime(now).substr(0, 2), "20");
  EXPECT_EQ(dateTimeTicks(now), nrbf::DateTime{now}.ticks());
}

}  // namespace
}  // namespace dd::test
