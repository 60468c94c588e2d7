#pragma once
// File helpers: whole-file reads and crash-safe writes.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

std::optional<std::string> ReadFile(const std::filesystem::path& path);

// Writes `bytes` to a temporary file beside `path`, flushes it to disk and renames it over `path`, so
// a crash leaves either the old or the new file, never half of one. Returns false with a reason on
// failure (the old file is untouched).
bool WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes, std::string* error = nullptr,
                         bool sync = true);

}  // namespace engine
