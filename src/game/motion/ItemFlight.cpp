/*
 * FlyItem resets a reusable picture to its start point and full size, then hands it to
 * engine::FlyTo; a null piece or empty picture name does nothing.
 */
#include "game/motion/ItemFlight.h"

#include "engine/motions.h"
#include "engine/node.h"
#include "engine/tween.h"
#include "engine/ui.h"
#include "game/kitchen/ItemPicture.h"

void FlyItem(engine::Image* piece, const std::string& picture, engine::Vector3 from, engine::Vector3 to) {
  if (!piece || picture.empty()) return;
  engine::Node* node = piece->node();
  // Tweens of an earlier flight would otherwise go on moving the node.
  engine::Tween::KillAll(node);
  ShowPicture(piece, picture);
  node->SetPosition(from);
  node->localScale = engine::Vector3::one();
  node->SetActive(true);
  engine::Flight flight;
  flight.pops.clear();
  flight.flySeconds = kItemFlightSeconds;
  flight.vanishSeconds = 0.08;
  engine::FlyTo(node, to, std::move(flight));
}
