#pragma once
// A storage spot: finished items wait here. Only stations fill it (their storage move); only the waiter
// empties it.
#include <string>
#include <vector>

#include "engine/component.h"
#include "game/kitchen/ItemPicture.h"

namespace engine {
class Image;
}

class StorageLocationsScript : public engine::Component {
 public:
  std::string name;
  bool isfree = true;
  bool isunlocked = true;
  std::string currentItemID;             // empty when the spot holds nothing
  std::vector<std::string> DealWithIds;  // ids this spot accepts
  std::vector<ItemsSprites> foodItems;
  ItemPictureMap items;
  engine::Image* itemImage = nullptr;

  // Takes the id and shows it; the spot is no longer free.
  void OnItemRecive(const std::string& Id);
  // Empties the spot: no id, transparent picture, free.
  void OnItemDeliver();
  bool IsFree() const { return isfree; }
  // Whether the spot accepts `id` (exact match).
  bool Accepts(const std::string& id) const;

  void Awake() override;
};
