#include "scenes/widgets.h"

#include "engine/node.h"
#include "engine/ui.h"

engine::Node* AddChild(engine::Node* parent, const std::string& name, engine::Vector3 local, bool active) {
  engine::Node* node = parent->CreateChild(name);
  node->localPosition = local;
  node->SetActive(active);
  return node;
}

engine::Node* AddImage(engine::Node* parent, const std::string& name, const std::string& sprite,
                       engine::Vector3 position, engine::Vector2 size, bool takesTaps) {
  engine::Node* node = parent->CreateChild(name);
  node->localPosition = position;
  node->size = size;
  auto* image = node->AddComponent<engine::Image>();
  image->sprite = sprite;
  image->raycastTarget = takesTaps;
  return node;
}

engine::Label* AddLabel(engine::Node* parent, const std::string& name, const std::string& text,
                        engine::Vector3 position, engine::Vector2 size, int fontSize,
                        std::optional<engine::Color> color, bool bold) {
  engine::Node* node = parent->CreateChild(name);
  node->localPosition = position;
  node->size = size;
  auto* label = node->AddComponent<engine::Label>();
  label->text = text;
  label->fontSize = fontSize;
  if (color) label->color = *color;
  label->bold = bold;
  return label;
}
