#pragma once
// Item pictures of stations, storage spots and the waiter's hands. An item's picture name is looked up in
// the holder's id-to-picture map:
//   - no id (empty): the image becomes fully transparent;
//   - an id in the map: that picture, opaque white, at the picture's own size;
//   - an id missing from the map: the image is left as it is.
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {
class Image;
}

// One (picture, id) pair as designers list them on a holder.
struct ItemsSprites {
  std::string sprite;
  std::string Id;
};

using ItemPictureMap = std::unordered_map<std::string, std::string>;

// Builds the id-to-picture map; entries without a picture are skipped, the first entry of an id wins.
ItemPictureMap BuildItemPictureMap(const std::vector<ItemsSprites>& list);

// Applies the picture rule above. A null image is skipped.
void SetItemPicture(engine::Image* image, const std::string& id, const ItemPictureMap& map);

// Shows `sprite` opaque at its own size (counter spaces take the waiter's picture this way).
void ShowPicture(engine::Image* image, const std::string& sprite);

// Makes the image fully transparent (white, alpha 0).
void ClearPicture(engine::Image* image);
