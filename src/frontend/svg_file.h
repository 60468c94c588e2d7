#pragma once
// Vector pictures shipped as SVG files, rasterised at the size they are shown.
#include <filesystem>

#include "frontend/surface_art.h"

namespace frontend {

// The SVG at `path` rendered to w x h pixels (ARGB), or null with SDL's error when it cannot be read.
SurfacePtr RasteriseSvgFile(const std::filesystem::path& path, int w, int h);

}  // namespace frontend
