#pragma once
// The ad layer's own rating dialog on its kept node: five empty stars (Frame/Star1..5, each with its
// filled star Frame/Star<N>/Filled), the second button Frame/NotNow (label "Not Now" or "Submit") and
// Frame/CloseButton. Hidden until the layer opens it.
namespace engine {
class Node;
}

engine::Node* AddRateUsDialog(engine::Node* layerNode);
