/*
 * Builds the nodes the walking figures need and hands them to one RandomCustmersHandler, which it
 * returns: four route points on a single line, a grid of standing spots, and the figures, each
 * placed at the start point with its own script and skeleton animation.
 */
#include "scenes/passers_by.h"

#include <string>

#include "engine/animation.h"
#include "engine/node.h"
#include "engine/scene.h"
#include "game/customers/RandomCustmerScript.h"
#include "game/customers/RandomCustmersHandler.h"
#include "scenes/widgets.h"

namespace {
constexpr int kFigures = 15;
constexpr float kRouteY = -470;
// The spots stand in the dining room's side margins, outside the waiter's walk and the seats' reach.
constexpr float kSpotX[] = {-930, -840, -750, 750, 840, 930};
constexpr float kSpotY[] = {-340, -430, -520};
}  // namespace

RandomCustmersHandler* AddPassersBy(engine::Scene& scene) {
  engine::Node* root = scene.CreateNode("PassersBy");
  auto* handler = root->AddComponent<RandomCustmersHandler>();
  handler->startPoint = AddChild(root, "StartPoint", {1150, kRouteY, 0});
  handler->inPoint = AddChild(root, "InPoint", {980, kRouteY, 0});
  handler->outPoint = AddChild(root, "OutPoint", {-980, kRouteY, 0});
  handler->endPoint = AddChild(root, "EndPoint", {-1150, kRouteY, 0});
  int spot = 0;
  // Rows are the outer loop, so three rows of six give eighteen spots, more than the fifteen
  // figures. Child "7" stands at x -840, y -430.
  for (float y : kSpotY)
    for (float x : kSpotX) handler->randomPointsAvalable.push_back(AddChild(root, std::to_string(spot++), {x, y, 0}));
  for (int i = 0; i < kFigures; ++i) {
    engine::Node* figure = AddChild(root, "Passer" + std::to_string(i), handler->startPoint->localPosition, false);
    figure->size = {150, 200};
    auto* walker = figure->AddComponent<RandomCustmerScript>();
    walker->sG = figure->AddComponent<engine::SkeletonAnimation>();
    walker->myRect = walker->myCanves = figure;
    handler->r_Customers.push_back(walker);
  }
  return handler;
}
