// redoubt_game_server --port N [--db FILE]: the game server for playing online on this machine.
// Listens on 127.0.0.1 only; every ID token with a "." stands for a game-services account of its
// own. With --db the players, their copies and news live in that SQLite file and survive a
// restart; without it they live as long as the process.
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <thread>

#include "tools/game_server/http_front.h"
#include "tools/game_server/server.h"

namespace {

int Usage() {
  std::fprintf(stderr, "usage: redoubt_game_server --port N [--db FILE]\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  int port = -1;
  std::string database;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--port" && i + 1 < argc) {
      char* end = nullptr;
      const long value = std::strtol(argv[++i], &end, 10);
      if (*end != '\0' || value < 0 || value > 65535) return Usage();
      port = int(value);
    } else if (arg == "--db" && i + 1 < argc) {
      database = argv[++i];
    } else {
      return Usage();
    }
  }
  if (port < 0) return Usage();

  game_server::Server server(game_server::Server::Options{.everyDottedTokenIsAnAccount = true});
  std::string error;
  if (!database.empty() && !server.UseDatabase(database, error)) {
    std::fprintf(stderr, "cannot use the database %s: %s\n", database.c_str(), error.c_str());
    return 1;
  }
  game_server::HttpFront front(server);
  if (!front.Bind(port)) {
    std::fprintf(stderr, "cannot listen on 127.0.0.1:%d\n", port);
    return 1;
  }
  std::signal(SIGPIPE, SIG_IGN);
  // SIGINT and SIGTERM end the listening loop; a watcher thread turns the signal into Stop().
  sigset_t stopSignals;
  sigemptyset(&stopSignals);
  sigaddset(&stopSignals, SIGINT);
  sigaddset(&stopSignals, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
  std::thread watcher([&] {
    int signal = 0;
    sigwait(&stopSignals, &signal);
    front.Stop();
  });
  watcher.detach();

  std::printf("redoubt_game_server listening on http://127.0.0.1:%d\n", front.port());
  std::fflush(stdout);
  front.Listen();
  return 0;
}
