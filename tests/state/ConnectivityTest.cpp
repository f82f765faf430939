/*
 * Tests the game's internet check over real loopback sockets, then the component that shows or
 * hides objects by its result. A server thread plays the web page, while each check test builds a
 * game with an address to ask, steps frames by hand and reads the outcome from the log or the
 * shared state. Answers arrive in real time but frames advance by a fixed step, so the waiting
 * loops sleep between rounds. The last test uses no network and sets the connection result itself.
 */
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "StateFixture.h"
#include "state/GameState.h"
#include "state/MainGame.h"
#include "state/NoConnection.h"

namespace dd::test {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

// A one-page web server on 127.0.0.1 that answers every request with `status`, or with
// status 0 takes each connection and never answers.
class LocalServer {
 public:
  explicit LocalServer(int status) : status_(status) {
    fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
    // Zeroing leaves sin_port at 0, so the kernel picks a free port and getsockname reads it back.
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    ::listen(fd_, 8);
    socklen_t len = sizeof addr;
    ::getsockname(fd_, reinterpret_cast<sockaddr*>(&addr), &len);
    port_ = ntohs(addr.sin_port);
    thread_ = std::thread([this] { serve(); });
  }
  // The thread must be joined before the sockets close, or it could still be polling fd_. Until
  // the join silent_ belongs to that thread alone, which is why it has no lock.
  ~LocalServer() {
    stop_ = true;
    thread_.join();
    for (int client : silent_) ::close(client);
    ::close(fd_);
  }
  std::string url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/"; }
  int requests() const { return requests_; }
  void answerWith(int status) { status_ = status; }
  // A plain string that the server thread writes before its first reply, so read it only once that
  // reply has arrived.
  const std::string& firstRequestLine() const { return firstLine_; }

  // A port on which nothing listens (bound once, then closed).
  static std::string closedPortUrl() {
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    socklen_t len = sizeof addr;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
    ::close(fd);
    return "http://127.0.0.1:" + std::to_string(ntohs(addr.sin_port)) + "/";
  }

 private:
  void serve() {
    while (!stop_) {
      pollfd p{fd_, POLLIN, 0};
      // The 20 ms timeout bounds how long an idle server takes to see stop_; a timeout and an
      // error both just go round again.
      if (::poll(&p, 1, 20) <= 0) continue;
      int client = ::accept(fd_, nullptr, nullptr);
      if (client < 0) continue;
      if (status_ == 0) {
        // The descriptor stays open so that the client keeps waiting instead of seeing the
        // connection close.
        silent_.push_back(client);
        ++requests_;
        continue;
      }
      std::string request;
      char buf[1024];
      while (request.find("\r\n\r\n") == std::string::npos) {
        ssize_t n = ::recv(client, buf, sizeof buf, 0);
        if (n <= 0) break;
        request.append(buf, static_cast<size_t>(n));
      }
      if (requests_ == 0) firstLine_ = request.substr(0, request.find("\r\n"));
      // Content-Length must match the two-byte body. MSG_NOSIGNAL below keeps a client that has
      // hung up from ending the test process with SIGPIPE.
      std::string reply = "HTTP/1.1 " + std::to_string(status_) +
                          " X\r\nContent-Length: 2\r\nConnection: close\r\n\r\nok";
      ::send(client, reply.data(), reply.size(), MSG_NOSIGNAL);
      ::close(client);
      ++requests_;
    }
  }
  std::atomic<int> status_;
  int fd_ = -1;
  int port_ = 0;
  std::atomic<bool> stop_{false};
  std::atomic<int> requests_{0};
  std::string firstLine_;
  std::vector<int> silent_;
  std::thread thread_;
};

struct Game {
  explicit Game(const std::string& url) : engine(SaveGame::options({}, url)) {
    engine.log().setEcho(false);
    holder = &engine.create("MainGame");
    holder->add<MainGame>();
  }
  // Frames until the log says `line` (wall-clock bound only as a safety net).
  bool runUntilLogged(const std::string& line) {
    // 2000 rounds of 2 ms give the answer at least 4 s of real time, during which about 33 s of
    // frame time pass.
    for (int i = 0; i < 2000; ++i) {
      engine.frame(kFrame);
      if (engine.log().contains(line)) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return false;
  }
  Engine engine;
  GameObject* holder = nullptr;
};

TEST(Connectivity, AnAnsweringPageMeansOnline) {
  LocalServer server(200);
  Game game(server.url());
  ASSERT_TRUE(game.runUntilLogged("Connected"));
  EXPECT_TRUE(mainGame(game.engine).connectionResult);
  EXPECT_EQ(server.firstRequestLine(), "GET / HTTP/1.1");
}

TEST(Connectivity, ErrorsMeanOffline) {
  struct Case {
    const char* what;
    int status;  // 0: nothing listens
  };
  for (Case c : {Case{"a closed port", 0}, Case{"a server error", 503}, Case{"not found", 404}}) {
    std::unique_ptr<LocalServer> server;
    // Status 0 means no server at all here, unlike LocalServer's 0, which accepts and stays
    // silent.
    if (c.status) server = std::make_unique<LocalServer>(c.status);
    Game game(server ? server->url() : LocalServer::closedPortUrl());
    // Starting from true proves that the failed check itself clears the flag.
    mainGame(game.engine).connectionResult = true;
    ASSERT_TRUE(game.runUntilLogged("Not connected")) << c.what;
    EXPECT_FALSE(mainGame(game.engine).connectionResult) << c.what;
    EXPECT_FALSE(game.engine.log().contains("Connected")) << c.what;
  }
}

TEST(Connectivity, OnlyWebAddressesAreRequested) {
  // This file normally exists on Unix, so fetching it regardless of the scheme could look like
  // success.
  Game game("file:///etc/passwd");
  ASSERT_TRUE(game.runUntilLogged("Not connected"));
  EXPECT_FALSE(mainGame(game.engine).connectionResult);
}

TEST(Connectivity, TheAnswerIsDroppedWhenItsObjectGoes) {
  LocalServer server(200);
  Game game(server.url());
  game.holder->get<MainGame>()->CheckInternetConnection();
  game.engine.destroy(*game.holder);
  for (int i = 0; i < 100; ++i) {
    game.engine.frame(kFrame);
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  EXPECT_FALSE(game.engine.log().contains("Connected"));
}

TEST(Connectivity, OneCheckAtATimeAndTheGameNeverWaitsForIt) {
  LocalServer hanging(0);
  auto game = std::make_unique<Game>(hanging.url());
  // Headless frames pass far faster than the clock: ten seconds of them start no second check.
  for (int i = 0; i < 600; ++i) game->engine.frame(kFrame);
  auto* main = game->holder->get<MainGame>();
  // The first check is still waiting for its answer, so none of these calls may open another
  // connection.
  for (int i = 0; i < 5; ++i) main->CheckInternetConnection();
  for (int i = 0; i < 100 && hanging.requests() == 0; ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_EQ(hanging.requests(), 1);
  // The server never replies, so a teardown that waited for the request would overrun the 500 ms
  // bound.
  auto before = std::chrono::steady_clock::now();
  game.reset();  // the check still waits for its answer
  EXPECT_LT(std::chrono::steady_clock::now() - before, std::chrono::milliseconds(500));
}

TEST(Connectivity, TheLogSaysWhenTheAnswerChanges) {
  LocalServer server(503);
  Game game(server.url());
  auto* main = game.holder->get<MainGame>();
  auto answer = [&](int status) {
    server.answerWith(status);
    main->CheckInternetConnection();
    // The check has ended once no routine is left, so the next status is not set while an answer
    // is pending.
    for (int i = 0; i < 500 && game.engine.routines().size() > 0; ++i) {
      game.engine.frame(kFrame);
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
  };
  // The repeated 503 and the 404 are still offline and log nothing new; the first 200 and the
  // final 503 each add a line, which makes three lines from six answers.
  for (int status : {503, 503, 404, 200, 200, 503}) answer(status);
  EXPECT_EQ(game.engine.log().lines(),
            (std::vector<std::string>{"Not connected", "Connected", "Not connected"}));
}

TEST(NoConnection, ActsOnChangesAndWaitsForAPreStartedMission) {
  Engine engine;
  GameObject& cars = engine.create("MissionCars");
  GameObject& message = engine.create("NoNetMessage");
  GameObject& icon = engine.create("NoNetIcon");
  message.setActive(false);
  auto& watcher = engine.create("NoConnection").add<NoConnection>();
  watcher.missonCars = &cars;
  watcher.nonetMessage = &message;
  watcher.nonetIco = &icon;
  MainGameState& s = mainGame(engine);
  GameState& world = gameState(engine);

  struct Step {
    bool online;
    bool preStarted;
    bool carsShown;  // and the icon
    bool messageShown;
    const char* what;
  };
  // The rows run in order on one engine. Row four is online yet still shows what row three left,
  // because the pre-start holds the update until row five clears it.
  const Step steps[] = {
      {false, false, true, false, "the scene's own state counts as applied at start"},
      {true, false, true, false, "online: cars, no message"},
      {false, false, false, true, "offline: cars hidden, message shown"},
      {true, true, false, true, "a pre-started mission holds the change back"},
      {true, false, true, false, "applied on the first frame after the pre-start"},
  };
  for (const Step& step : steps) {
    s.connectionResult = step.online;
    world.MissionPreStarted = step.preStarted;
    engine.frame(kFrame);
    EXPECT_EQ(cars.activeSelf(), step.carsShown) << step.what;
    EXPECT_EQ(icon.activeSelf(), step.carsShown) << step.what;
    EXPECT_EQ(message.activeSelf(), step.messageShown) << step.what;
  }
}

}  // namespace
}  // namespace dd::test
