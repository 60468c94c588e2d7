// icon_png SVG OUT_DIR SIZE...: rasterises the game's icon into the freedesktop icon theme layout,
// OUT_DIR/<SIZE>x<SIZE>/apps/emberfold.png, at build time.
#include <SDL2/SDL_image.h>

#include <filesystem>
#include <iostream>
#include <string>

#include "frontend/svg_file.h"

// Returns 2 for missing arguments and 1 at the first size that fails; icons already written for
// earlier sizes stay in place.
int main(int argc, char** argv) {
  if (argc < 4) {
    std::cerr << "usage: icon_png SVG OUT_DIR SIZE...\n";
    return 2;
  }
  const std::filesystem::path svg = argv[1];
  const std::filesystem::path out = argv[2];
  for (int i = 3; i < argc; ++i) {
    const int size = std::stoi(argv[i]);
    // Size 48, for example, goes to OUT_DIR/48x48/apps.
    const auto dir = out / (std::to_string(size) + "x" + std::to_string(size)) / "apps";
    std::filesystem::create_directories(dir);
    frontend::SurfacePtr picture = frontend::RasteriseSvgFile(svg, size, size);
    // The null check comes first, so a failed rasterisation never reaches the PNG writer.
    if (!picture || IMG_SavePNG(picture.get(), (dir / "emberfold.png").c_str()) != 0) {
      std::cerr << "icon_png: cannot make the " << size << " px icon from " << svg << ": " << IMG_GetError() << "\n";
      return 1;
    }
  }
  return 0;
}
