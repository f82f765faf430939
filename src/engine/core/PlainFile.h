#pragma once
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <vector>

namespace dd {

// What reading a file the game was handed (a save, an input script) found.
enum class PlainFileRead { Ok, Missing, CannotOpen, NotPlain, TooBig, CannotRead };

// Reads the whole of `file` when it is a plain file of at most `maxBytes`: a folder, a FIFO
// or a device is refused without waiting on it, and a file is never read past the bound,
// even one that grows meanwhile. `error` is the system's error number where there is one.
PlainFileRead readPlainFile(const std::filesystem::path& file, size_t maxBytes,
                            std::vector<uint8_t>& bytes, int& error);

}  // namespace dd
