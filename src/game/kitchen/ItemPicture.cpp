/*
 * Looks up item pictures by id and shows or hides them.
 */
#include "game/kitchen/ItemPicture.h"

#include "engine/ui.h"

// For a repeated id the first entry with a sprite wins, because emplace does not overwrite.
ItemPictureMap BuildItemPictureMap(const std::vector<ItemsSprites>& list) {
  ItemPictureMap map;
  for (const auto& entry : list)
    if (!entry.sprite.empty()) map.emplace(entry.Id, entry.sprite);
  return map;
}

void ShowPicture(engine::Image* image, const std::string& sprite) {
  if (!image) return;
  image->sprite = sprite;
  image->color = engine::Color::white();
  image->SetNativeSize();
}

void ClearPicture(engine::Image* image) {
  // Only the colour changes; the old sprite stays set, which is why ShowPicture restores white.
  if (image) image->color = engine::Color::clear();
}

void SetItemPicture(engine::Image* image, const std::string& id, const ItemPictureMap& map) {
  if (!image) return;
  if (id.empty()) {
    ClearPicture(image);
    return;
  }
  // An unknown id leaves the image as it was.
  if (auto it = map.find(id); it != map.end()) ShowPicture(image, it->second);
}
