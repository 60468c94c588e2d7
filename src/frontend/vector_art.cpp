/*
 * Turns SVG drawings with colour placeholders into surfaces. Render asks Colored for the text with
 * each placeholder replaced from a palette, stretches the root tag to the wanted size and lets
 * SDL_image rasterise it. File texts and palettes are read on first need and kept in the object,
 * including failed reads, so changes on disk are not picked up afterwards. ParseVectorName is
 * separate and only splits a picture name into file, palette and level.
 */
#include "frontend/vector_art.h"

#include <SDL2/SDL_image.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/application.h"
#include "engine/log.h"

namespace frontend {

namespace {

constexpr std::string_view kPrefix = "art:";
constexpr const char* kDefaultPalette = "kitchen";

std::filesystem::path ArtFolder() {
  return engine::Resources::assetsPath() / "art";
}

std::optional<std::string> ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The cast is needed because isalnum is undefined for negative values, which plain char can hold
// for non-ASCII bytes.
bool IsWordChar(char c) {
  return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
}

// The drawing set to fill exactly w x h: SDL2_image keeps a picture's aspect ratio, which would leave a
// floor drawn a few pixels taller than its viewBox with a transparent strip (and blended every frame).
// Attributes at the end of the root tag win over the file's own.
void FillSize(std::string& svg, int w, int h) {
  const size_t open = svg.find("<svg");
  const size_t close = open == std::string::npos ? open : svg.find('>', open);
  // Without a root tag the text is left as it is.
  if (close == std::string::npos) return;
  svg.insert(close,
             " width=\"" + std::to_string(w) + "\" height=\"" + std::to_string(h) + "\" preserveAspectRatio=\"none\"");
}

}  // namespace

// Splits from the back: "art:stove~night@2" loses its prefix, then "@2" becomes level 2, "~night"
// the palette and "stove" the file. The level has to come off first because the palette takes
// everything after the tilde.
std::optional<VectorName> ParseVectorName(std::string_view name) {
  if (!name.starts_with(kPrefix) || name.size() == kPrefix.size()) return std::nullopt;
  name.remove_prefix(kPrefix.size());
  VectorName out;
  if (const size_t at = name.rfind('@'); at != std::string_view::npos) {
    const std::string_view digits = name.substr(at + 1);
    int level = 0;
    const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), level);
    // The whole rest must be a number from 0 up: an empty level, "2x" and "-1" all reject the
    // name.
    if (ec != std::errc() || end != digits.data() + digits.size() || level < 0) return std::nullopt;
    out.level = level;
    name = name.substr(0, at);
  }
  if (const size_t tilde = name.find('~'); tilde != std::string_view::npos) {
    out.palette = std::string(name.substr(tilde + 1));
    name = name.substr(0, tilde);
  }
  if (name.empty()) return std::nullopt;
  for (char c : name)
    if (!IsWordChar(c)) return std::nullopt;  // a file name, never a path
  out.file = std::string(name);
  return out;
}

VectorArt& VectorArt::Shared() {
  static VectorArt art;
  return art;
}

// A file that cannot be read is remembered as an empty optional, so it is tried and warned about
// once. The returned pointer refers to the cached text, not a copy.
const std::string* VectorArt::Text(const std::string& file) {
  auto it = texts_.find(file);
  if (it == texts_.end()) {
    it = texts_.emplace(file, ReadFile(ArtFolder() / (file + ".svg"))).first;
    if (!it->second) engine::Debug::LogWarning("Art: no picture file art/" + file + ".svg");
  }
  return it->second ? &*it->second : nullptr;
}

void VectorArt::LoadPalettes() {
  if (palettesLoaded_) return;
  // Set before reading, so a missing or broken file is neither read again nor warned about twice.
  palettesLoaded_ = true;
  const auto text = ReadFile(ArtFolder() / "palettes.json");
  // The last argument turns exceptions off: bad JSON, and the empty text used for an unreadable
  // file, come back as a discarded value.
  const auto doc = nlohmann::json::parse(text.value_or(""), nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) {
    engine::Debug::LogWarning("Art: art/palettes.json is missing or not a JSON object; pictures use grey");
    return;
  }
  for (const auto& [name, colours] : doc.items()) {
    if (!colours.is_object()) continue;
    auto& palette = palettes_[name];
    // Values that are not strings are skipped, so such a word is looked up in the default palette
    // instead.
    for (const auto& [word, value] : colours.items())
      if (value.is_string()) palette[word] = value.get<std::string>();
  }
}

bool VectorArt::HasPalette(const std::string& palette) {
  LoadPalettes();
  return palettes_.contains(palette);
}

// A placeholder is '@' and the word characters after it. For "@wall;" the word is "wall", the
// semicolon is copied as usual, and the colour comes from the chosen palette, then the default
// one, then grey. An empty result means the file could not be read or holds no text.
std::string VectorArt::Colored(const std::string& file, const std::string& palette) {
  const std::string* text = Text(file);
  if (!text) return {};
  LoadPalettes();
  const auto& chosen = palettes_[palette.empty() ? kDefaultPalette : palette];
  const auto& fallback = palettes_[kDefaultPalette];
  std::string out;
  out.reserve(text->size());
  for (size_t i = 0; i < text->size();) {
    if ((*text)[i] != '@') {
      out += (*text)[i++];
      continue;
    }
    size_t end = i + 1;
    while (end < text->size() && IsWordChar((*text)[end])) ++end;
    const std::string word = text->substr(i + 1, end - i - 1);
    if (auto c = chosen.find(word); c != chosen.end())
      out += c->second;
    else if (auto f = fallback.find(word); f != fallback.end())
      out += f->second;
    else
      out += "#888888";
    i = end;
  }
  return out;
}

SurfacePtr VectorArt::Render(const std::string& file, const std::string& palette, int w, int h) {
  std::string svg = Colored(file, palette);
  if (svg.empty()) return nullptr;
  // Must come before the stream is opened: the stream reads the string's own memory without
  // copying, so `svg` may not change or go away until it is closed.
  FillSize(svg, w, h);
  SDL_RWops* rw = SDL_RWFromConstMem(svg.data(), static_cast<int>(svg.size()));
  SurfacePtr raw(IMG_LoadSizedSVG_RW(rw, w, h));
  SDL_RWclose(rw);
  if (!raw) return nullptr;
  return ToArgb(raw.get());
}

// Reads width and height from the viewBox, so "0 0 64 32" gives 64 x 32. Returns 0 x 0 when the
// file or the attribute is missing.
engine::Vector2 VectorArt::NativeSize(const std::string& file) {
  const std::string* text = Text(file);
  if (!text) return {0, 0};
  const size_t at = text->find("viewBox=\"");
  if (at == std::string::npos) return {0, 0};
  // 9 is the length of the searched text, opening quote included, so the piece starts at the first
  // number and ends before the closing quote.
  std::istringstream box(text->substr(at + 9, text->find('"', at + 9) - at - 9));
  float x = 0, y = 0, w = 0, h = 0;
  box >> x >> y >> w >> h;
  return {w, h};
}

std::vector<std::string> VectorArt::Files() {
  std::vector<std::string> out;
  std::error_code ec;
  // With the error code, a folder that cannot be opened gives an empty list instead of an
  // exception.
  for (const auto& entry : std::filesystem::directory_iterator(ArtFolder(), ec))
    if (entry.path().extension() == ".svg") out.push_back(entry.path().stem().string());
  // Directory order is unspecified; sorting makes the list the same on each run.
  std::sort(out.begin(), out.end());
  return out;
}

}  // namespace frontend
