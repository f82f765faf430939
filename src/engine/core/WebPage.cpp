/*
 * Opens a web address through a spawned helper process, and separately checks the form of a host
 * name. The two functions do not call each other, so a caller who wants the host checked must do
 * so before opening.
 */
#include "engine/core/WebPage.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cctype>
#include <cerrno>
#include <cstring>
#include <thread>
#include <vector>

extern char** environ;

namespace dd {

namespace {
constexpr const char* kOpener = "xdg-open";
constexpr size_t kMaxHostLength = 253;
}  // namespace

bool openWebPage(const std::string& url, std::string& error) {
  // Copies, because argv needs mutable char pointers; both must live until the spawn call returns.
  std::string program = kOpener, address = url;
  std::vector<char*> argv = {program.data(), address.data(), nullptr};
  pid_t child = 0;
  // posix_spawnp returns the error code itself, so errno is not consulted here.
  if (int failed = posix_spawnp(&child, kOpener, nullptr, nullptr, argv.data(), environ)) {
    error = std::string("could not start ") + kOpener + ": " + std::strerror(failed);
    return false;
  }
  // The opener hands the page to the browser and ends; a waiting thread collects it so it
  // never lingers as a zombie, and the game goes on at once.
  std::thread([child] {
    int status = 0;
    // A signal can interrupt the wait, which then has to be repeated.
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
  }).detach();
  return true;
}

bool isPlainHost(std::string_view host) {
  std::string_view name = host, port;
  // Splits at the first colon; a second one lands in the port and fails the digit test.
  if (size_t colon = host.find(':'); colon != std::string_view::npos) {
    name = host.substr(0, colon);
    port = host.substr(colon + 1);
    if (port.empty() || port.size() > 5) return false;
    for (char c : port)
      if (!std::isdigit(static_cast<unsigned char>(c))) return false;
  }
  if (name.empty() || name.size() > kMaxHostLength) return false;
  size_t labelStart = 0;
  // Runs one past the end so that the last label is checked too; "a..b" and "a." fail on an empty
  // label.
  for (size_t i = 0; i <= name.size(); ++i) {
    if (i == name.size() || name[i] == '.') {
      const std::string_view label = name.substr(labelStart, i - labelStart);
      if (label.empty() || label.front() == '-' || label.back() == '-') return false;
      labelStart = i + 1;
      continue;
    }
    const unsigned char c = static_cast<unsigned char>(name[i]);
    if (!std::isalnum(c) && c != '-') return false;
  }
  return true;
}

}  // namespace dd
