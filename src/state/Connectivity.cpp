#include "state/Connectivity.h"

#include <curl/curl.h>

#include <atomic>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "engine/core/Engine.h"
#include "state/MainGameState.h"

namespace dd {

namespace {

constexpr long kTimeoutMs = 5000;  // a slower answer counts as offline
constexpr long kMaxRedirects = 5;

// What a check's worker shares with the game. The worker keeps its own reference, so the
// game may go while a check is still under way.
struct Flight {
  std::atomic<bool> done{false};
  std::atomic<bool> cancelled{false};
  bool ok = false;  // written by the worker before `done`
};

// The checks of one engine: the one under way, and the answer last logged.
struct ConnectivityChecks {
  std::shared_ptr<Flight> running;
  std::optional<bool> logged;

  bool busy() const { return running && !running->done; }
  ~ConnectivityChecks() {
    if (running) running->cancelled = true;
  }
};

size_t discardBody(char*, size_t size, size_t count, void*) { return size * count; }

int abortWhenCancelled(void* flight, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  return static_cast<Flight*>(flight)->cancelled.load() ? 1 : 0;
}

void initCurlOnce() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// True when the page answered without an error (HTTP error statuses included).
bool fetch(const std::string& url, long timeoutMs, Flight* flight) {
  initCurlOnce();
  CURL* curl = curl_easy_init();
  if (!curl) return false;
  curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
  curl_easy_setopt(curl, CURLOPT_HTTPGET, 1L);
#if LIBCURL_VERSION_NUM >= 0x075500
  curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
#else
  curl_easy_setopt(curl, CURLOPT_PROTOCOLS, CURLPROTO_HTTP | CURLPROTO_HTTPS);
  curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS, CURLPROTO_HTTP | CURLPROTO_HTTPS);
#endif
  curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(curl, CURLOPT_MAXREDIRS, kMaxRedirects);
  curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, timeoutMs);
  curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, timeoutMs);
  curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);  // required on worker threads
  curl_easy_setopt(curl, CURLOPT_FAILONERROR, 1L);  // an HTTP error status is an error
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, discardBody);
  curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, abortWhenCancelled);
  curl_easy_setopt(curl, CURLOPT_XFERINFODATA, flight);
  curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
  bool ok = curl_easy_perform(curl) == CURLE_OK;
  curl_easy_cleanup(curl);
  return ok;
}

}  // namespace

bool CheckInternetConnection(Engine& engine, GameObject& owner) {
  ConnectivityChecks& checks = engine.shared<ConnectivityChecks>();
  if (checks.busy()) return false;
  initCurlOnce();  // before any worker: global set-up is not for threads
  auto flight = std::make_shared<Flight>();
  checks.running = flight;
  // Detached: a check that hangs (a name look-up that never answers) must not hold up the
  // game's exit; it ends within its time-out and only touches what it shares.
  std::thread([flight, url = engine.options().checkUrl] {
    flight->ok = fetch(url, kTimeoutMs, flight.get());
    flight->done = true;
  }).detach();
  Engine* game = &engine;
  engine.routines().when(
      owner, [flight] { return flight->done.load(); },
      [flight, game] {
        mainGame(*game).connectionResult = flight->ok;
        std::optional<bool>& logged = game->shared<ConnectivityChecks>().logged;
        if (logged == flight->ok) return;
        logged = flight->ok;
        game->log().info(flight->ok ? "Connected" : "Not connected");
      });
  return true;
}

}  // namespace dd
