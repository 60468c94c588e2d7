#pragma once
// A digest of what the game is at a moment: the clocks, the random source, the preferences, the calls
// waiting to run and every node of the loaded scenes with its place, shown text and pictures. Two runs
// that agree on it are, as far as a player could tell, in the same state.
#include <cstdint>
#include <string_view>

namespace engine {

class Runtime;

uint64_t StateDigest(const Runtime& runtime);

// FNV-1a of some bytes.
uint64_t BytesDigest(std::string_view bytes);

}  // namespace engine
