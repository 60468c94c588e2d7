#pragma once
// Marks a coin pile's tap button, so the tutorial's tip step can find the piles that wait to be collected.
#include "engine/component.h"

class TipTutorial : public engine::Component {};
