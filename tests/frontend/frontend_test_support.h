#pragma once
// Helpers for looking at drawn frames: pixels of a surface and small scenes built in a test.
#include <SDL2/SDL.h>

#include <string>

#include "engine/math.h"
#include "frontend/surface_art.h"

namespace engine {
class Node;
class Scene;
}  // namespace engine

namespace frontend_test {

frontend::Rgba PixelAt(SDL_Surface* surface, int x, int y);
// Pixels of a rectangle that differ from `color` by more than `tolerance` in some channel.
int CountDiffering(SDL_Surface* surface, SDL_Rect rect, frontend::Rgba color, int tolerance = 24);
bool Near(frontend::Rgba a, frontend::Rgba b, int tolerance = 24);

// A node with an image of `sprite` at a canvas position and size.
engine::Node* AddImage(engine::Scene& scene, engine::Node* parent, const std::string& sprite, engine::Vector2 at,
                       engine::Vector2 size, engine::Color color = engine::Color::white());

}  // namespace frontend_test
