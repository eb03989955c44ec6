#pragma once

namespace CLI {
class App;
}

// The game's own command-line options: where its reports go, and the app link it was
// installed through. Each takes effect as it is read, before the game is put together.
class GameOptions {
public:
    static void Add(CLI::App& app);
};
