#pragma once
// How the autoplay bot touches the game: a tap at the middle of a button, through the same hit test a
// finger goes through. A button under a panel, off screen or covered by another takes no tap.
namespace engine {
class Button;
}

// Taps the button's centre when the tap would land on it; returns whether it did.
bool TapLikeAPlayer(engine::Button* button);
