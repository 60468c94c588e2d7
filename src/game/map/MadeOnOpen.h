#pragma once
#include <functional>
#include <utility>

// A panel's contents made the first time the panel opens, not with its scene: most visits to the map (or
// a level) open none of its panels, and each visit would otherwise make them and tear them down again.
class MadeOnOpen {
 public:
  void Set(std::function<void()> make) { make_ = std::move(make); }
  // Makes the contents unless they are made already.
  void Make() {
    if (!make_) return;
    const auto make = std::move(make_);
    make_ = nullptr;
    make();
  }

 private:
  std::function<void()> make_;
};
