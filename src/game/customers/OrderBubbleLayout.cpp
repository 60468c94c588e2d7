#include "game/customers/OrderBubbleLayout.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>

#include "engine/node.h"
#include "engine/ui.h"

using engine::Node;
using engine::Vector2;

namespace {

// The patience bar's colour: green while the customer is content, through yellow to red as it runs out.
engine::Color PatienceColor(float left) {
  const float t = std::clamp(left, 0.0f, 1.0f);
  const engine::Color red{0.9f, 0.2f, 0.15f, 1}, yellow{0.98f, 0.78f, 0.2f, 1}, green{0.35f, 0.8f, 0.3f, 1};
  const auto mix = [](const engine::Color& a, const engine::Color& b, float k) {
    return engine::Color{a.r + (b.r - a.r) * k, a.g + (b.g - a.g) * k, a.b + (b.b - a.b) * k, 1};
  };
  return t < 0.5f ? mix(red, yellow, t * 2) : mix(yellow, green, (t - 0.5f) * 2);
}

// Bit for bit: a layout worked out from a -0 may differ from one worked out from a +0.
bool Same(float a, float b) {
  return std::bit_cast<uint32_t>(a) == std::bit_cast<uint32_t>(b);
}
// A pair of floats as one number, equal exactly when both are the same bit for bit.
uint64_t Bits(float x, float y) {
  return std::bit_cast<uint64_t>(Vector2{x, y});
}
uint64_t Bits(Vector2 v) {
  return std::bit_cast<uint64_t>(v);
}

}  // namespace

inline bool OrderBubbleLayout::SameAsLastLayout(Vector2 bubble, float bottom) const {
  if (placed_.empty() || pictures != placedIn_ || Bits(bubble) != lastBubble_ || !Same(bottom, lastBottom_))
    return false;
  const Placed* next = placed_.data();
  const Placed* const end = next + placed_.size();
  for (const engine::Image* slot : slots) {
    if (!slot) continue;
    const Node* n = slot->node();
    if (!n->activeSelf()) continue;
    if (next == end || n != next->node || Bits(n->size) != next->size ||
        Bits(n->localScale.x, n->localScale.y) != next->scale)
      return false;
    ++next;
  }
  return next == end;
}

void OrderBubbleLayout::Update() {
  const Vector2 bubble = node()->size;
  float bottom = -bubble.y / 2 + bubble.y * kTailShare + kMargin;
  if (bar) {
    // The patience drains in steps: the colour is worked out again only when the fill moved.
    if (bar->id() != colouredBar_ || !Same(bar->fillAmount, colouredFill_)) {
      bar->color = PatienceColor(bar->fillAmount);
      colouredBar_ = bar->id();
      colouredFill_ = bar->fillAmount;
    }
    const float barHeight = bar->node()->size.y;
    bar->node()->localPosition = {0, bottom + barHeight / 2, 0};
    bottom += barHeight + kGap;
  }
  if (SameAsLastLayout(bubble, bottom)) {
    // The layout is a function of what was compared: the same numbers again.
    pictures->localScale = {placedScale_, placedScale_, 1};
    for (const Placed& p : placed_) p.node->localPosition = p.at;
    return;
  }
  LayOut(bubble, bottom);
}

void OrderBubbleLayout::LayOut(Vector2 bubble, float bottom) {
  shown_.clear();  // kept between frames: this runs every frame for every bubble
  for (engine::Image* slot : slots)
    if (slot && slot->node()->activeSelf()) shown_.push_back(slot->node());
  if (shown_.empty() || !pictures) return;
  lastBubble_ = Bits(bubble);
  lastBottom_ = bottom;
  placedIn_ = pictures;
  placed_.clear();
  for (Node* n : shown_) placed_.push_back({n, Bits(n->size), Bits(n->localScale.x, n->localScale.y), {}});
  auto extent = [](const Node* n) {
    return Vector2{n->size.x * std::abs(n->localScale.x), n->size.y * std::abs(n->localScale.y)};
  };
  // Rows of pictures, top first: three orders sit two over one. A row is a range of `shown_`.
  struct Row {
    size_t begin, end;
    float height = 0;
  };
  std::array<Row, 2> rows{};
  size_t rowCount = 1;
  if (shown_.size() == 3) {
    rows[0] = {0, 2};
    rows[1] = {2, 3};
    rowCount = 2;
  } else {
    rows[0] = {0, shown_.size()};
  }
  float rowsHeight = 0, widest = 0, widestGaps = 0;
  for (size_t r = 0; r < rowCount; ++r) {
    Row& row = rows[r];
    float h = 0, w = 0;
    for (size_t i = row.begin; i < row.end; ++i) {
      h = std::max(h, extent(shown_[i]).y);
      w += extent(shown_[i]).x;
    }
    row.height = h;
    rowsHeight += h;
    if (w > widest) {
      widest = w;
      widestGaps = kGap * static_cast<float>(row.end - row.begin - 1);
    }
  }
  const float top = bubble.y / 2 - kMargin;
  const float areaWidth = bubble.x - 2 * kMargin - widestGaps;
  const float areaHeight = top - bottom - kGap * static_cast<float>(rowCount - 1);
  float scale = kMaxScale;
  if (widest > 0) scale = std::min(scale, areaWidth / widest);
  if (rowsHeight > 0) scale = std::min(scale, areaHeight / rowsHeight);
  scale = std::max(scale, 0.1f);
  pictures->localScale = {scale, scale, 1};
  placedScale_ = scale;

  const float groupHeight = rowsHeight * scale + kGap * static_cast<float>(rowCount - 1);
  float y = (top + bottom) / 2 + groupHeight / 2;
  for (size_t r = 0; r < rowCount; ++r) {
    const Row& row = rows[r];
    float width = kGap * static_cast<float>(row.end - row.begin - 1);
    for (size_t i = row.begin; i < row.end; ++i) width += extent(shown_[i]).x * scale;
    float x = -width / 2;
    const float h = row.height * scale;
    for (size_t i = row.begin; i < row.end; ++i) {
      Node* n = shown_[i];
      const float w = extent(n).x * scale;
      n->localPosition = {(x + w / 2) / scale, (y - h / 2) / scale, 0};
      placed_[i].at = n->localPosition;
      x += w + kGap;
    }
    y -= h + kGap;
  }
}
