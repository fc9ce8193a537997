/*
 * Parses the command line, then exits with the parser's code or runs the game.
 */
#include <variant>

#include "app/CommandLine.h"
#include "app/Game.h"

int main(int argc, char** argv) {
    auto parsed = app::ParseCommandLine(argc, argv);
    if (auto* code = std::get_if<int>(&parsed)) return *code;
    app::Game game(std::get<app::Options>(parsed));
    return game.Run();
}
