/*
 * Draws the runtime's nodes as textured rectangles, triangle fans and text. DrawNode works out a
 * node's place in pixels and its tint, then hands pictures to DrawImage and text to DrawLabel;
 * textures come from the cache under a text key and are coloured at copy time by Blit, BlitRadial
 * or DrawText. Clearing is deferred: DrawScene sets clearPending_, and the drawing code calls
 * ClearBeneath just before its first copy. EndFrame must follow each frame, because PaintedSize
 * compares frame numbers to tell a resting size from a changing one.
 */
#include "frontend/scene_painter.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <functional>
#include <optional>
#include <vector>

#include "engine/animation.h"
#include "engine/node.h"
#include "engine/runtime.h"
#include "engine/sprites.h"
#include "engine/ui.h"

namespace frontend {

namespace {

constexpr float kPi = 3.14159265358979f;
constexpr SDL_Color kCanvasBackground{34, 31, 40, 255};

uint8_t Byte(float v) {
  // Clamping comes first because a value beyond 0..1 would wrap in the cast to a byte; 0.5 becomes
  // 128.
  return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255));
}

engine::Color Times(engine::Color a, engine::Color b) {
  return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

// A node turned half a turn about the vertical axis faces back: it is drawn mirrored.
bool FacesBack(const engine::Node& node) {
  // Turns add up along the parents, so a flipped child of a flipped parent (180 + 180 degrees)
  // faces front again.
  float degrees = 0;
  for (const engine::Node* n = &node; n; n = n->parent()) degrees += n->localEulerAngles.y;
  return std::cos(degrees * kPi / 180) < 0;
}

engine::Vector3 DrawnPosition(const engine::Node& node) {
  engine::Vector3 at = node.position();
  // Offsets of the node and its ancestors are added as they are, without the parents' scale or
  // rotation, so shifting a panel carries its contents along.
  for (const engine::Node* n = &node; n; n = n->parent()) at = at + n->drawOffset;
  return at;
}

float GroupAlpha(const engine::Node& node) {
  float alpha = 1;
  // Nested groups multiply: 0.5 inside 0.5 gives 0.25. A disabled group counts as fully opaque.
  for (const engine::Node* n = &node; n; n = n->parent())
    if (const auto* group = n->GetComponent<engine::CanvasGroup>(); group && group->enabled()) alpha *= group->alpha;
  return alpha;
}

// The animation a character plays: its skeleton's, else its animator's state, on its node or the parent.
std::string_view AnimationOf(const engine::Node& node) {
  // The node itself is tried before its parent, and on either one a skeleton wins over an
  // animator.
  for (const engine::Node* n : {&node, static_cast<const engine::Node*>(node.parent())}) {
    if (!n) break;
    if (const auto* skeleton = n->GetComponent<engine::SkeletonAnimation>()) return skeleton->AnimationName();
    if (const auto* animator = n->GetComponent<engine::Animator>()) return animator->currentState();
  }
  return {};
}

// How far into its animation a character is, in game seconds scaled by the animation's speed: a walk
// starts on its first step, and a waiter sped up by a booster steps faster, in step with the ground he
// covers. `seconds` is the frame's game time; figures without a skeleton keep to it.
double PoseSeconds(const engine::Node& node, double seconds) {
  for (const engine::Node* n : {&node, static_cast<const engine::Node*>(node.parent())}) {
    if (!n) break;
    // A skeleton started at 10 with time scale 1.5 is 3 seconds into its animation when the game
    // time is 12.
    if (const auto* skeleton = n->GetComponent<engine::SkeletonAnimation>())
      return (seconds - skeleton->startedAt()) * skeleton->timeScale;
  }
  return seconds;
}

bool NameHas(std::string_view name, std::string_view word) {
  // Only the letters of the name are lowered, so the word must be passed in lower case.
  auto it = std::search(name.begin(), name.end(), word.begin(), word.end(),
                        [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) == b; });
  return it != name.end();
}

// The look of a figure that has no picture of its own, from the names of its node and parents.
std::string FigureLook(const engine::Node& node) {
  int depth = 0;
  // Looks at the node and up to three ancestors, the nearest first, so a specific name close by
  // wins over a general one higher up.
  for (const engine::Node* n = &node; n && depth < 4; n = n->parent(), ++depth) {
    const std::string& name = n->name();
    if (NameHas(name, "waiter")) return "waiter";
    if (NameHas(name, "chef") || NameHas(name, "shafe")) return "chef";
    if (NameHas(name, "assistant") || NameHas(name, "helper")) return "assistant";
    const bool passerby = NameHas(name, "passer") || NameHas(name, "random");
    if (passerby || NameHas(name, "customer") || NameHas(name, "custmer"))
      return (passerby ? "passerby" : "customer") + std::to_string(std::hash<std::string>{}(node.name()) % 10);
  }
  // The digit from 0 to 9 comes from the node's own name, even when an ancestor's name decided the
  // kind, so a figure keeps its look from frame to frame and figures of the same name look alike.
  return "customer" + std::to_string(std::hash<std::string>{}(node.name()) % 10);
}

// Turns a pixel offset (y down) by a counter-clockwise canvas angle.
SDL_FPoint Rotate(float x, float y, float degrees) {
  // The sign flips because pixel y points down: (10, 0) turned by 90 degrees becomes (0, -10),
  // which is up on screen.
  const float a = -degrees * kPi / 180;
  return {x * std::cos(a) - y * std::sin(a), x * std::sin(a) + y * std::cos(a)};
}

}  // namespace

// The fonts and the catalogue are held by reference and the renderer by plain pointer, so they
// must outlive the painter.
ScenePainter::ScenePainter(SDL_Renderer* renderer, FontBook& fonts, SpriteCatalogue& catalogue)
    : renderer_(renderer), fonts_(fonts), catalogue_(catalogue), painter_(fonts), cache_(renderer) {}

void ScenePainter::DrawScene(const engine::Runtime& runtime, const CanvasView& view, const engine::Button* pressed,
                             double seconds) {
  canvas_ = view.CanvasRect();
  clearPending_ = true;
  // Nodes reaching past the canvas are cut off here, so they cannot paint over the bars.
  SDL_RenderSetClipRect(renderer_, &canvas_);
  for (const engine::Node* node : runtime.DrawList())
    if (!node->destroyRequested()) DrawNode(*node, view, pressed, seconds);
  ClearBeneath(nullptr);  // nothing was drawn
  SDL_RenderSetClipRect(renderer_, nullptr);
}

void ScenePainter::ClearBeneath(const SDL_Rect* covered) {
  // Works once per scene. Outside DrawScene the flag is false, so overlays that draw through the
  // same building blocks do not wipe the scene.
  if (!clearPending_) return;
  clearPending_ = false;
  // The bars lie outside the canvas, so the clip has to be lifted to fill them; it is set again at
  // the end for the rest of the scene.
  SDL_RenderSetClipRect(renderer_, nullptr);
  const SDL_Rect& c = canvas_;
  const bool floor = covered && covered->x <= c.x && covered->y <= c.y && covered->x + covered->w >= c.x + c.w &&
                     covered->y + covered->h >= c.y + c.h;
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  if (floor) {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    // The top and bottom bars span the full width and the side bars only the canvas height, so
    // they do not overlap. With a 1000x600 output and a canvas 800 wide at x 100, the top and
    // bottom bars have no height and are skipped, and two bars 100 wide remain.
    const std::array<SDL_Rect, 4> bars{SDL_Rect{0, 0, w, c.y}, SDL_Rect{0, c.y + c.h, w, h - c.y - c.h},
                                       SDL_Rect{0, c.y, c.x, c.h}, SDL_Rect{c.x + c.w, c.y, w - c.x - c.w, c.h}};
    for (const SDL_Rect& bar : bars)
      if (bar.w > 0 && bar.h > 0) SDL_RenderFillRect(renderer_, &bar);
  } else {
    SDL_RenderClear(renderer_);
    SDL_SetRenderDrawColor(renderer_, kCanvasBackground.r, kCanvasBackground.g, kCanvasBackground.b, 255);
    SDL_RenderFillRect(renderer_, &c);
  }
  SDL_RenderSetClipRect(renderer_, &c);
}

void ScenePainter::EndFrame() {
  cache_.EndFrame();
  ++frame_;
  // Now and then forgets images not drawn in the last two frames, so the map does not keep entries
  // for images that are gone. An image that returns later simply counts as new.
  if (frame_ % 600 == 0) std::erase_if(drawnSizes_, [&](const auto& entry) { return entry.second.frame < frame_ - 2; });
}

std::pair<int, int> ScenePainter::PaintedSize(uint64_t imageId, float w, float h) {
  auto exact = [](float px) { return std::max(1, static_cast<int>(std::lround(px))); };
  // Without an id there is no earlier size to compare with, so the stepped size is used.
  if (imageId == 0) return {TextureCache::QuantizeSize(w), TextureCache::QuantizeSize(h)};
  auto [it, first] = drawnSizes_.try_emplace(imageId);
  DrawnSize& last = it->second;
  // An image counts as still when it is new, was not drawn in the previous frame, or kept its size
  // to within 0.01 pixel. This must be worked out before the next line overwrites the remembered
  // size.
  const bool still = first || last.frame < frame_ - 1 || (std::abs(last.w - w) < 0.01f && std::abs(last.h - h) < 0.01f);
  last = {w, h, frame_};
  if (still) return {exact(w), exact(h)};
  return {TextureCache::QuantizeSize(w), TextureCache::QuantizeSize(h)};
}

void ScenePainter::DrawNode(const engine::Node& node, const CanvasView& view, const engine::Button* pressed,
                            double seconds) {
  const float alpha = GroupAlpha(node);
  // At this alpha a picture would come out at no more than 1 of 255, so the node is skipped, its
  // label included.
  if (alpha <= 0.004f) return;
  const engine::Vector3 position = DrawnPosition(node);
  const engine::Vector3 scale = node.lossyScale();
  Placement at;
  at.center = view.ToPixels({position.x, position.y});
  at.w = std::abs(node.size.x * scale.x) * view.scale;
  at.h = std::abs(node.size.y * scale.y) * view.scale;
  at.degrees = node.worldRotationZ();
  // A negative x scale and a half turn each mirror the picture, and together they cancel out. The
  // sizes above are absolute, so this flag alone carries the flip.
  at.mirrored = (scale.x < 0) != FacesBack(node);
  if (at.w < 0.5f || at.h < 0.5f) return;

  // Buttons tint their picture as a player expects: darker while pressed, greyed while disabled.
  engine::Color tint{1, 1, 1, alpha};
  // The pressed shrink goes into this copy, while the label below is laid out in the unshrunk `at`
  // and keeps its size.
  Placement imageAt = at;
  const auto* button = node.GetComponent<engine::Button>();
  if (button && button->enabled()) {
    // Tested before the press, so a disabled button stays grey even while the pointer is held on
    // it.
    if (!button->interactable) {
      tint = {0.72f, 0.72f, 0.72f, alpha * 0.8f};
    } else if (button == pressed) {
      tint = {0.78f, 0.78f, 0.78f, alpha};
      imageAt.w *= 0.96f;
      imageAt.h *= 0.96f;
    }
  }

  const auto* image = node.GetComponent<engine::Image>();
  // An Image that is disabled or names no sprite hides the figure as well: the look made from
  // names is used only when the node has no Image at all. A pressed button that draws neither gets
  // a faint dark rectangle, so the press still shows.
  if (image && image->enabled() && !image->sprite.empty()) {
    DrawImage(*image, node, imageAt, tint, seconds);
  } else if (!image && node.GetComponent<engine::SkeletonAnimation>()) {
    // A figure without a picture of its own still shows: its look comes from its names.
    engine::Image stand;
    stand.sprite = FigureLook(node);
    DrawImage(stand, node, imageAt, tint, seconds);
  } else if (button && button == pressed) {
    DrawPicture("rect", imageAt, {0, 0, 0, 0.18f * alpha});
  }

  const auto* label = node.GetComponent<engine::Label>();
  // The font follows the node's vertical scale as well as the view's.
  if (label && label->enabled() && !label->text.empty()) DrawLabel(*label, at, alpha, view.scale * std::abs(scale.y));
}

SDL_Texture* ScenePainter::PictureTexture(const std::string& sprite, int w, int h, const Pose* pose,
                                          const Rgba* shapeColor, const std::string& palette) {
  const PictureSpec& description = catalogue_.Describe(sprite);
  // Whatever changes the painted pixels has to be part of the key, or the cache would hand back a
  // picture made for other inputs. A "bar" shape of 64x16 painted green has the key
  // "P|bar|64x16|0,255,0".
  std::string key = "P|" + sprite + "|" + std::to_string(w) + "x" + std::to_string(h);
  if (pose) key += "|" + pose->key();
  // Applies only to vector art without a palette of its own, and goes ahead of shapeColor. The "~"
  // keeps palette keys apart from those of recoloured shapes.
  if (!palette.empty() && description.kind == PictureKind::Vector && description.palette.empty()) {
    key += "|~" + palette;
    return cache_.Get(key, [&] {
      // The palette is set on a copy, so the catalogue's description stays as it was for other
      // users of the sprite.
      PictureSpec themed = description;
      themed.palette = palette;
      return painter_.Paint(themed, w, h, pose);
    });
  }
  if (!shapeColor) return cache_.Get(key, [&] { return painter_.Paint(description, w, h, pose); });
  key +=
      "|" + std::to_string(shapeColor->r) + "," + std::to_string(shapeColor->g) + "," + std::to_string(shapeColor->b);
  return cache_.Get(key, [&] {
    PictureSpec recoloured = description;
    recoloured.color = *shapeColor;
    return painter_.Paint(recoloured, w, h, pose);
  });
}

void ScenePainter::DrawImage(const engine::Image& image, const engine::Node& node, Placement at, engine::Color tint,
                             double seconds) {
  const PictureSpec& description = catalogue_.Describe(image.sprite);
  // A tinted drawn shape is painted in the tint, shading and border included ("bar" tinted green is a
  // green bar, not a darker grey one); every other picture is multiplied by its colour.
  const bool white = image.color.r >= 0.999f && image.color.g >= 0.999f && image.color.b >= 0.999f;
  std::optional<Rgba> shapeColor;
  engine::Color color = Times(image.color, tint);
  if (description.kind == PictureKind::Shape && !white) {
    shapeColor = Rgba{Byte(image.color.r), Byte(image.color.g), Byte(image.color.b), 255};
    // The image's red, green and blue are now in the texture, so only its alpha is left to apply.
    // Green at alpha 0.5 under a tint alpha of 0.8 is painted solid green and copied in white at
    // alpha 0.4.
    color = {tint.r, tint.g, tint.b, tint.a * image.color.a};
  }
  if (color.a <= 0.004f) return;
  if (image.preserveAspect) {
    const engine::Vector2 native = engine::Sprites::NativeSize(image.sprite);
    if (native.x > 0 && native.y > 0) {
      // The smaller ratio keeps the whole picture inside the box: 200x100 in a 100x100 box gives
      // 0.5, so 100x50. Without a known native size the picture fills the box.
      const float fit = std::min(at.w / native.x, at.h / native.y);
      at.w = native.x * fit;
      at.h = native.y * fit;
    }
  }
  Pose pose;
  const Pose* posed = nullptr;
  // The pose is applied before the paint size is chosen, because its scale changes the size drawn.
  if (description.kind == PictureKind::Character) {
    pose = PoseFor(AnimationOf(node));
    posed = &pose;
    const PoseOffset o = MotionAt(pose.motion, PoseSeconds(node, seconds));
    // Offsets are fractions of the height before scaling, so at.h must not be scaled until they
    // are applied. With a height of 200 and scaleY 1.02 the centre rises 2 pixels and the height
    // grows by 4, leaving the lower edge in place.
    at.center.x += (at.mirrored ? -o.dx : o.dx) * at.h;
    at.center.y -= o.dy * at.h + (o.scaleY - 1) * at.h / 2;  // breathing keeps the feet on the ground
    at.degrees += o.degrees;
    at.w *= o.scaleX;
    at.h *= o.scaleY;
  }
  const auto [paintW, paintH] = PaintedSize(image.id(), at.w, at.h);
  SDL_Texture* texture =
      PictureTexture(image.sprite, paintW, paintH, posed, shapeColor ? &*shapeColor : nullptr, image.palette);
  if (!texture) return;
  const float amount = std::clamp(image.fillAmount, 0.0f, 1.0f);
  // A full fill takes the plain path, so BlitRadial gets only amounts strictly between 0 and 1.
  if (!image.filled || amount >= 1.0f) {
    Blit(texture, at, color, 0, 0, 1, 1);
    return;
  }
  if (amount <= 0.0f) return;
  // Origin 1 fills from the right or from the top, other values from the left or the bottom. As v
  // runs downwards, a vertical fill of 0.25 from the bottom copies v from 0.75 to 1.
  switch (image.fillMethod) {
    case engine::FillMethod::Horizontal:
      if (image.fillOrigin == 1)
        Blit(texture, at, color, 1 - amount, 0, 1, 1);
      else
        Blit(texture, at, color, 0, 0, amount, 1);
      break;
    case engine::FillMethod::Vertical:
      if (image.fillOrigin == 1)
        Blit(texture, at, color, 0, 0, 1, amount);
      else
        Blit(texture, at, color, 0, 1 - amount, 1, 1);
      break;
    case engine::FillMethod::Radial360:
      BlitRadial(texture, at, color, amount, image.fillOrigin, image.fillClockwise);
      break;
  }
}

void ScenePainter::Blit(SDL_Texture* texture, const Placement& at, engine::Color color, float u0, float v0, float u1,
                        float v1) {
  int tw = 0, th = 0;
  SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th);
  const auto ftw = static_cast<float>(tw), fth = static_cast<float>(th);
  // A very thin fill still takes at least one texel, so the source rectangle is never empty.
  const SDL_Rect src{static_cast<int>(std::lround(u0 * ftw)), static_cast<int>(std::lround(v0 * fth)),
                     std::max(1, static_cast<int>(std::lround((u1 - u0) * ftw))),
                     std::max(1, static_cast<int>(std::lround((v1 - v0) * fth)))};
  // Where the part lands inside the whole rectangle (mirrored pictures show their right part on the left).
  const float du0 = at.mirrored ? 1 - u1 : u0, du1 = at.mirrored ? 1 - u0 : u1;
  // The part's centre is measured from the picture's centre and turned with it. The left quarter
  // of a picture 200 wide lies 75 pixels left of the centre, or 75 to the right when mirrored.
  const SDL_FPoint offset = Rotate(((du0 + du1) / 2 - 0.5f) * at.w, ((v0 + v1) / 2 - 0.5f) * at.h, at.degrees);
  const float w = (du1 - du0) * at.w, h = (v1 - v0) * at.h;
  const SDL_FRect dst{at.center.x + offset.x - w / 2, at.center.y + offset.y - h / 2, w, h};
  // Colour and alpha stay set on a texture, and one cached texture can serve several nodes, so
  // both are set before each copy.
  SDL_SetTextureColorMod(texture, Byte(color.r), Byte(color.g), Byte(color.b));
  SDL_SetTextureAlphaMod(texture, Byte(color.a));
  // An opaque picture keeps its cheap copy unless it is faded or turned (turned corners need blending).
  SDL_BlendMode mode = SDL_BLENDMODE_NONE;
  SDL_GetTextureBlendMode(texture, &mode);
  if (mode != SDL_BLENDMODE_BLEND && (color.a < 1.0f || at.degrees != 0)) {
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    mode = SDL_BLENDMODE_BLEND;
  }
  // A whole picture painted at its drawn size lands on whole pixels: the renderer copies it pixel for
  // pixel instead of stretching it.
  const bool whole = u0 == 0 && v0 == 0 && u1 == 1 && v1 == 1 && at.degrees == 0;
  if (whole && tw == std::max(1, static_cast<int>(std::lround(at.w))) &&
      th == std::max(1, static_cast<int>(std::lround(at.h)))) {
    const SDL_Rect pixels{static_cast<int>(std::lround(at.center.x - ftw / 2)),
                          static_cast<int>(std::lround(at.center.y - fth / 2)), tw, th};
    // Only a texture copied without blending hides what lies under it, so only then may the canvas
    // be left uncleared. This has to run before the copy, or the clear would erase the picture.
    ClearBeneath(mode == SDL_BLENDMODE_NONE ? &pixels : nullptr);
    if (at.mirrored)
      SDL_RenderCopyEx(renderer_, texture, nullptr, &pixels, 0, nullptr, SDL_FLIP_HORIZONTAL);
    else
      SDL_RenderCopy(renderer_, texture, nullptr, &pixels);
    return;
  }
  ClearBeneath(nullptr);
  if (at.degrees == 0 && !at.mirrored) {
    SDL_RenderCopyF(renderer_, texture, &src, &dst);
  } else {
    // SDL turns clockwise for positive angles and Placement counter-clockwise, hence the minus.
    // The null centre turns the part about its own middle, which `offset` has already moved to its
    // turned place.
    SDL_RenderCopyExF(renderer_, texture, &src, &dst, -at.degrees, nullptr,
                      at.mirrored ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE);
  }
}

void ScenePainter::BlitRadial(SDL_Texture* texture, const Placement& at, engine::Color color, float amount, int origin,
                              bool clockwise) {
  // A fan from the centre: the filled part starts at the origin side and sweeps `amount` of a turn.
  // Angles are measured in the unit square of the picture, counter-clockwise from the right, y up.
  const float start = std::array<float, 4>{-90.0f, 0.0f, 90.0f, 180.0f}[static_cast<size_t>(std::clamp(origin, 0, 3))];
  // Origins 0 to 3 start at the bottom, right, top and left. From the top, a clockwise quarter
  // runs from 90 to 0 degrees and takes in the corner at 45.
  const float sweep = amount * 360.0f * (clockwise ? -1.0f : 1.0f);
  std::vector<float> angles{start};
  // The fan needs a point at each corner it passes, or a straight edge would cut the corner off.
  // Starts lie between -90 and 180 and the sweep is under a full turn, so angles stay between -450
  // and 540, and this range holds every corner among them.
  for (float corner = -495; corner <= 495; corner += 90) {  // square corners crossed by the sweep
    const bool inside =
        clockwise ? (corner < start && corner > start + sweep) : (corner > start && corner < start + sweep);
    if (inside) angles.push_back(corner);
  }
  angles.push_back(start + sweep);
  // Corners were added in rising order, so a clockwise sweep needs them reversed; neighbours in
  // the list must be neighbours on the outline to form the triangles.
  std::sort(angles.begin(), angles.end(), [&](float a, float b) { return clockwise ? a > b : a < b; });

  const SDL_Color vertexColor{Byte(color.r), Byte(color.g), Byte(color.b), Byte(color.a)};
  auto vertex = [&](float lx, float ly) {  // lx, ly in -0.5..0.5, y up
    // Mirroring flips the position but not the texture coordinate, so the picture and the
    // direction of its sweep flip together.
    const SDL_FPoint p = Rotate(lx * at.w * (at.mirrored ? -1.0f : 1.0f), -ly * at.h, at.degrees);
    return SDL_Vertex{{at.center.x + p.x, at.center.y + p.y}, vertexColor, {lx + 0.5f, 0.5f - ly}};
  };
  std::vector<SDL_Vertex> vertices{vertex(0, 0)};
  for (float a : angles) {
    const float c = std::cos(a * kPi / 180), s = std::sin(a * kPi / 180);
    // Stretches the ray until it meets the edge of the unit square: at 45 degrees it ends at (0.5,
    // 0.5), the corner, and at 0 degrees at (0.5, 0).
    const float t = 0.5f / std::max(std::abs(c), std::abs(s));
    vertices.push_back(vertex(c * t, s * t));
  }
  ClearBeneath(nullptr);
  std::vector<int> indices;
  // Each triangle joins the centre, vertex 0, to two neighbouring outline points, so three angles
  // make two triangles.
  for (int i = 1; i + 1 < static_cast<int>(vertices.size()); ++i) indices.insert(indices.end(), {0, i, i + 1});
  // The colour travels in the vertices here, so what an earlier Blit left on the shared texture is
  // reset.
  SDL_SetTextureColorMod(texture, 255, 255, 255);
  SDL_SetTextureAlphaMod(texture, 255);
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  SDL_RenderGeometry(renderer_, texture, vertices.data(), static_cast<int>(vertices.size()), indices.data(),
                     static_cast<int>(indices.size()));
}

void ScenePainter::DrawLabel(const engine::Label& label, const Placement& at, float alpha, float pixelScale) {
  // Text is rendered at no less than 4 pixels: size 24 at a scale of 0.5 gives 12, while size 6 at
  // 0.5 is raised to 4.
  const int px = std::max(4, static_cast<int>(std::lround(static_cast<float>(label.fontSize) * pixelScale)));
  const int align = label.align == engine::TextAlign::Left ? 0 : label.align == engine::TextAlign::Right ? 2 : 1;
  engine::Color color = label.color;
  color.a *= alpha;
  DrawText(label.text, px, label.bold, color, at, align);
}

void ScenePainter::DrawText(const std::string& text, int pixelSize, bool bold, engine::Color color,
                            const Placement& box, int align) {
  if (color.a <= 0.004f || text.empty()) return;
  // Text leaves gaps between its letters, so it cannot stand in for a cleared background.
  ClearBeneath(nullptr);
  const int wrap = std::max(1, static_cast<int>(box.w));
  // The wrap width is in the key because it decides the line breaks. The colour is not: it is
  // applied at copy time, so a label that fades or changes colour reuses its texture.
  const std::string key = "T|" + std::to_string(pixelSize) + (bold ? "b" : "r") + std::to_string(wrap) + "|" +
                          std::to_string(align) + "|" + text;
  SDL_Texture* texture =
      cache_.Get(key, [&] { return SurfacePtr(fonts_.RenderText(text, pixelSize, bold, wrap, align)); });
  if (!texture) return;
  int tw = 0, th = 0;
  SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th);
  // Text that does not fit its box shrinks to fit rather than spilling over its neighbours.
  const float fit = std::min({1.0f, box.w / static_cast<float>(tw), box.h / static_cast<float>(th)});
  // Text of 200x40 in a 100x30 box gets a fit of 0.5 and is drawn at 100x20; the limit of 1 keeps
  // short text from being enlarged.
  const float w = static_cast<float>(tw) * fit, h = static_cast<float>(th) * fit;
  // Shifts the text along the box's own axis, so alignment holds when the box is turned.
  // Left-aligned text 60 wide in a box of 100 moves by -20, which brings the left edges together.
  const float lx = align == 0 ? (w - box.w) / 2 : align == 2 ? (box.w - w) / 2 : 0.0f;
  const SDL_FPoint offset = Rotate(lx, 0, box.degrees);
  const SDL_FRect dst{box.center.x + offset.x - w / 2, box.center.y + offset.y - h / 2, w, h};
  SDL_SetTextureColorMod(texture, Byte(color.r), Byte(color.g), Byte(color.b));
  SDL_SetTextureAlphaMod(texture, Byte(color.a));
  if (box.degrees == 0)
    SDL_RenderCopyF(renderer_, texture, nullptr, &dst);
  else
    SDL_RenderCopyExF(renderer_, texture, nullptr, &dst, -box.degrees, nullptr, SDL_FLIP_NONE);
}

void ScenePainter::DrawPicture(const std::string& sprite, const Placement& at, engine::Color color) {
  // There is no image id to follow here, so the size is stepped: a picture that grows from frame
  // to frame, such as a tap ripple, reuses a few textures and is stretched to its exact size by
  // Blit.
  SDL_Texture* texture =
      PictureTexture(sprite, TextureCache::QuantizeSize(at.w), TextureCache::QuantizeSize(at.h), nullptr);
  if (texture) Blit(texture, at, color, 0, 0, 1, 1);
}

}  // namespace frontend
