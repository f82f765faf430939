#pragma once
#include <string>

namespace dd::test {

// A display for GL tests: $DISPLAY when set, else a private Xvfb started for this process
// (and stopped at its exit). False, with the reason, where no X server can be started.
bool ensureDisplay(std::string& why);

}  // namespace dd::test
