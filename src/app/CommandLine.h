#pragma once
#include <string>
#include <vector>

#include "engine/core/LaunchOptions.h"

namespace dd {

struct CommandLine {
  enum class Command { Play, SaveShow, Help, Version };
  Command command = Command::Play;
  LaunchOptions options;
  std::string saveFile;  // for `save show FILE`
  std::string error;     // set when the arguments are wrong: print usage, exit 2
};

CommandLine parseCommandLine(const std::vector<std::string>& args);
std::string usageText();

}  // namespace dd
