#pragma once
// Reads game data text straight into the records, without building a JSON tree first: about five times
// faster than the JSON library's tree plus the record reader, which matters for the first launch's
// parse of the default game data and for every saved game read.
//
// It takes only the plain form the game itself writes: strict JSON in UTF-8 without \u escapes, every
// key a field of its record and given once, every value of its field's type and range (a whole number
// for a counter, a number for a time, and so on). On anything else it gives up, and the text is read
// by the full reader (engine/json_record.h), which names faults and keeps defaults. What it reads is
// always exactly what the full reader reads from the same text, with no warning.
#include <string>
#include <string_view>

#include "game/data/GameData.h"

// Fills `out` from `text` when the text is in the plain form; false (and `out` untouched) otherwise.
bool ReadPlainGameData(std::string_view text, GameData& out);

// engine::json::Parse for game data: the plain reader when it can, else the full reader.
bool ParseGameData(std::string_view text, GameData& out, std::string* error = nullptr, int* warnings = nullptr);
