#include "state/Connectivity.h"

#include <curl/curl.h>

#include <atomic>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/core/Engine.h"
#include "state/MainGameState.h"

namespace dd {

namespace {

constexpr long kTimeoutMs = 5000;  // a slower answer counts as offline
constexpr long kMaxRedirects = 5;

struct CheckResult {
  std::atomic<bool> done{false};
  bool ok = false;  // written by the worker before `done`
};

// The workers of one engine. Joined when the engine goes, after asking them to stop, so
// no thread outlives the game that started it.
struct ConnectivityWorkers {
  struct Worker {
    std::thread thread;
    std::shared_ptr<CheckResult> result;
  };
  std::vector<Worker> workers;
  std::atomic<bool> cancelled{false};

  // Finished threads keep their stacks until joined: reap them as new checks start.
  void reapFinished() {
    std::erase_if(workers, [](Worker& w) {
      if (!w.result->done) return false;
      w.thread.join();
      return true;
    });
  }
  ~ConnectivityWorkers() {
    cancelled = true;
    for (Worker& w : workers) w.thread.join();
  }
};

size_t discardBody(char*, size_t size, size_t count, void*) { return size * count; }

int abortWhenCancelled(void* cancelled, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  return static_cast<std::atomic<bool>*>(cancelled)->load() ? 1 : 0;
}

void initCurlOnce() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// True when the page answered without an error (HTTP error statuses included).
bool fetch(const std::string& url, long timeoutMs, std::atomic<bool>* cancelled) {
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
  curl_easy_setopt(curl, CURLOPT_XFERINFODATA, cancelled);
  curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
  bool ok = curl_easy_perform(curl) == CURLE_OK;
  curl_easy_cleanup(curl);
  return ok;
}

}  // namespace

void CheckInternetConnection(Engine& engine, GameObject& owner) {
  auto result = std::make_shared<CheckResult>();
  ConnectivityWorkers& pool = engine.shared<ConnectivityWorkers>();
  pool.reapFinished();
  initCurlOnce();  // before any worker: global set-up is not for threads
  std::atomic<bool>* cancelled = &pool.cancelled;
  std::thread worker([result, url = engine.options().checkUrl, cancelled] {
    result->ok = fetch(url, kTimeoutMs, cancelled);
    result->done = true;
  });
  pool.workers.push_back({std::move(worker), result});
  Engine* game = &engine;
  engine.routines().when(
      owner, [result] { return result->done.load(); },
      [result, game] {
        mainGame(*game).connectionResult = result->ok;
        game->log().info(result->ok ? "Connected" : "Not connected");
      });
}

}  // namespace dd
