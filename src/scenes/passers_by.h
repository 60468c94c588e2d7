#pragma once
// The passers-by of a level scene: fifteen figures that come in from the right edge of the dining
// room, stand a while at the free spots beside the tables and leave by the left edge.
namespace engine {
class Scene;
}
class RandomCustmersHandler;

RandomCustmersHandler* AddPassersBy(engine::Scene& scene);
