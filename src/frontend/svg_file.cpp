/*
 * Has SDL_image rasterise an SVG file at the asked size, closes the stream itself and returns the
 * picture converted to ARGB.
 */
#include "frontend/svg_file.h"

#include <SDL2/SDL_image.h>

namespace frontend {

SurfacePtr RasteriseSvgFile(const std::filesystem::path& path, int w, int h) {
  SDL_RWops* file = SDL_RWFromFile(path.c_str(), "rb");
  if (!file) return nullptr;
  SurfacePtr loaded(IMG_LoadSizedSVG_RW(file, w, h));
  SDL_RWclose(file);
  if (!loaded) return nullptr;
  return ToArgb(loaded.get());
}

}  // namespace frontend
