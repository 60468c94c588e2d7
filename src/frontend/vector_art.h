#pragma once
// The game's own vector pictures: SVG files in assets/art/, rasterised by SDL2_image at the size they
// are drawn. Colours in a file may be palette words ("@wall", "@trim", ...) that the palettes of
// assets/art/palettes.json fill in, so one drawing serves every restaurant and every theme: a palette
// names its colours, and a word a palette does not name takes the "kitchen" palette's colour.
//
// Picture names: "art:<file>", "art:<file>~<palette>", with "@<n>" at the end for an upgrade level
// shown as a badge: "art:stove@2", "art:floor_checker~cafe".
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math.h"
#include "frontend/surface_art.h"

namespace frontend {

struct VectorName {
  std::string file;     // without ".svg"
  std::string palette;  // empty: "kitchen"
  int level = 0;        // 0: no badge
};

// Reads "art:..." names; nullopt for any other name.
std::optional<VectorName> ParseVectorName(std::string_view name);

class VectorArt {
 public:
  // The art of the assets folder the runtime reads (engine::Resources::assetsPath()).
  static VectorArt& Shared();

  // The file's text with the palette's colours put in; empty when the file is missing.
  std::string Colored(const std::string& file, const std::string& palette);
  // Rasterises a file at w x h; nullptr when it is missing or unreadable.
  SurfacePtr Render(const std::string& file, const std::string& palette, int w, int h);
  // The size a file's viewBox gives, in canvas units (0 x 0 when missing).
  engine::Vector2 NativeSize(const std::string& file);
  // Every file of the folder, by name without ".svg".
  std::vector<std::string> Files();
  bool HasPalette(const std::string& palette);

 private:
  const std::string* Text(const std::string& file);
  void LoadPalettes();

  std::map<std::string, std::optional<std::string>> texts_;
  std::map<std::string, std::map<std::string, std::string>> palettes_;
  bool palettesLoaded_ = false;
};

}  // namespace frontend
