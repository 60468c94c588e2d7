#pragma once
// Subcommands of `emberfold`, each in its own file. Each adds itself to the command line and runs when
// chosen; `RunChosenCommand` returns the exit status of the one that ran, or nothing when none did.
#include <CLI/CLI.hpp>
#include <functional>
#include <optional>

using CommandRunner = std::function<int()>;

// Adds a subcommand; `run` is called when the player's command line chose it.
void AddCommand(CLI::App& app, CLI::App* sub, CommandRunner run);
std::optional<int> RunChosenCommand();

void AddOrderValueCommand(CLI::App& app);
void AddAdsCheckCommand(CLI::App& app);
void AddDesignLevelsCommand(CLI::App& app);
void AddCheckContentCommand(CLI::App& app);
void AddPlayCommand(CLI::App& app);
void AddReplayCommand(CLI::App& app);
