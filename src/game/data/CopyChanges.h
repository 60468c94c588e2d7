#pragma once
// Making one game data tree equal to another by copying only what differs. The saved document and the
// live tree usually differ in a counter or two, and comparing a string or a list costs less than
// copying it, so a store that keeps the two alike compares part by part and copies the parts that changed.
struct GameData;

// Afterwards `to == from`. Lists of the same length are brought alike entry by entry.
void CopyChanges(const GameData& from, GameData& to);
