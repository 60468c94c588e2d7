#include "game/customers/OrderBubbleLayout.h"

#include <algorithm>
#include <cmath>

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

}  // namespace

void OrderBubbleLayout::Update() {
  const Vector2 bubble = node()->size;
  float bottom = -bubble.y / 2 + bubble.y * kTailShare + kMargin;
  if (bar) {
    bar->color = PatienceColor(bar->fillAmount);
    const float barHeight = bar->node()->size.y;
    bar->node()->localPosition = {0, bottom + barHeight / 2, 0};
    bottom += barHeight + kGap;
  }
  std::vector<Node*> shown;
  for (engine::Image* slot : slots)
    if (slot && slot->node()->activeSelf()) shown.push_back(slot->node());
  if (shown.empty() || !pictures) return;
  auto extent = [](const Node* n) {
    return Vector2{n->size.x * std::abs(n->localScale.x), n->size.y * std::abs(n->localScale.y)};
  };
  // Rows of pictures, top first: three orders sit two over one.
  std::vector<std::vector<Node*>> rows;
  if (shown.size() == 3)
    rows = {{shown[0], shown[1]}, {shown[2]}};
  else
    rows = {shown};
  std::vector<float> heights;
  float rowsHeight = 0, widest = 0, widestGaps = 0;
  for (const auto& row : rows) {
    float h = 0, w = 0;
    for (const Node* n : row) {
      h = std::max(h, extent(n).y);
      w += extent(n).x;
    }
    heights.push_back(h);
    rowsHeight += h;
    if (w > widest) {
      widest = w;
      widestGaps = kGap * static_cast<float>(row.size() - 1);
    }
  }
  const float top = bubble.y / 2 - kMargin;
  const float areaWidth = bubble.x - 2 * kMargin - widestGaps;
  const float areaHeight = top - bottom - kGap * static_cast<float>(rows.size() - 1);
  float scale = kMaxScale;
  if (widest > 0) scale = std::min(scale, areaWidth / widest);
  if (rowsHeight > 0) scale = std::min(scale, areaHeight / rowsHeight);
  scale = std::max(scale, 0.1f);
  pictures->localScale = {scale, scale, 1};

  const float groupHeight = rowsHeight * scale + kGap * static_cast<float>(rows.size() - 1);
  float y = (top + bottom) / 2 + groupHeight / 2;
  for (size_t r = 0; r < rows.size(); ++r) {
    float width = kGap * static_cast<float>(rows[r].size() - 1);
    for (const Node* n : rows[r]) width += extent(n).x * scale;
    float x = -width / 2;
    const float h = heights[r] * scale;
    for (Node* n : rows[r]) {
      const float w = extent(n).x * scale;
      n->localPosition = {(x + w / 2) / scale, (y - h / 2) / scale, 0};
      x += w + kGap;
    }
    y -= h + kGap;
  }
}
