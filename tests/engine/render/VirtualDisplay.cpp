/*
 * Gives the process an X server to draw on. A DISPLAY that is already set is used as it is;
 * otherwise a forked Xvfb sends its display number back over a pipe, and that number goes into
 * DISPLAY. The child's pid is kept in a static object, whose destructor stops and reaps it.
 */
#include "VirtualDisplay.h"

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

namespace dd::test {

namespace {
struct XvfbProcess {
  pid_t pid = -1;
  ~XvfbProcess() {
    // With no child started pid is -1, and kill(-1) would signal every process this user may
    // signal.
    if (pid > 0) {
      kill(pid, SIGTERM);
      waitpid(pid, nullptr, 0);
    }
  }
};
XvfbProcess xvfb;
}  // namespace

bool ensureDisplay(std::string& why) {
  const char* d = std::getenv("DISPLAY");
  if (d && *d) return true;
  const char* server = "/usr/bin/Xvfb";
  if (access(server, X_OK) != 0) {
    why = "Xvfb is not installed";
    return false;
  }
  int fds[2];
  if (pipe(fds) != 0) {
    why = "no pipe for Xvfb";
    return false;
  }
  const pid_t pid = fork();
  if (pid == 0) {
    close(fds[0]);
    const std::string fd = std::to_string(fds[1]);
    execl(server, "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x720x24", "-nolisten",
          "tcp", static_cast<char*>(nullptr));
    // Reached only when execl fails; _exit keeps the child from running the parent's static
    // destructors.
    _exit(127);
  }
  // The parent must drop its own write end, or a child that dies early would give no end of file
  // and the poll would wait its full 15 s.
  close(fds[1]);
  if (pid < 0) {
    close(fds[0]);
    why = "cannot start Xvfb";
    return false;
  }
  xvfb.pid = pid;
  // Xvfb writes its display number once it accepts clients.
  std::string number;
  pollfd p{fds[0], POLLIN, 0};
  while (poll(&p, 1, 15000) > 0) {
    char c;
    if (read(fds[0], &c, 1) != 1 || c == '\n') break;
    number += c;
  }
  close(fds[0]);
  if (number.empty()) {
    why = "Xvfb did not start";
    return false;
  }
  setenv("DISPLAY", (":" + number).c_str(), 1);
  return true;
}

}  // namespace dd::test

