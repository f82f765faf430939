#pragma once
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

namespace dd::savefile {

// Files bigger than this are not save files (four arrays of a million entries fit).
inline constexpr uintmax_t kMaxFileBytes = 20u << 20;

enum class Stop { Never, AfterTempWritten };  // AfterTempWritten simulates a crash (tests)

// Writes `bytes` to "<target>.tmp" in the same folder, flushes it to the disk and renames
// it over `target`, so `target` is always either the old or the new file, never half of
// one. False and why when any step fails (the old file is then untouched).
bool writeReplacing(const std::filesystem::path& target, std::span<const uint8_t> bytes,
                    std::string& why, Stop stop = Stop::Never);

// Makes `backup` the same file as `file` (a second name for it where the disk allows, else
// a copy written as above); `backup` is replaced in one step, never left half-written.
bool keepAs(const std::filesystem::path& file, const std::filesystem::path& backup,
            std::span<const uint8_t> fileBytes, std::string& why);

// The whole file; false and why when it cannot be read or is too big to be a save.
bool readAll(const std::filesystem::path& file, std::vector<uint8_t>& bytes, std::string& why);

// Renames `file` to the first free "<file>.damaged-N"; returns the new path, or an empty
// one when no rename was possible.
std::filesystem::path moveAside(const std::filesystem::path& file, std::string& why);

}  // namespace dd::savefile
