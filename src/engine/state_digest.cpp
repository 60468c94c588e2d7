/*
 * Reduces a runtime's state to one 64-bit number. StateDigest feeds clocks, the random source,
 * preferences, timers, the tween count and both scenes into one running hash, so the order of
 * these steps is part of the result. Equal digests speak only for what is fed in: a tween's
 * progress, for instance, is not.
 */
#include "engine/state_digest.h"

#include <bit>
#include <cstring>

#include "engine/node.h"
#include "engine/runtime.h"
#include "engine/runtime_state.h"
#include "engine/scene.h"
#include "engine/ui.h"

namespace engine {

namespace {

class Fnv {
 public:
  void Bytes(const void* data, size_t size) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < size; ++i) hash_ = (hash_ ^ p[i]) * 1099511628211ull;
  }
  // The length closes each text, so "ab" then "c" feeds different bytes from "a" then "bc".
  void Text(std::string_view text) {
    Bytes(text.data(), text.size());
    Int(text.size());
  }
  void Int(uint64_t v) { Bytes(&v, sizeof v); }
  // Hashes the exact bits: 0.0 and -0.0 compare equal yet feed different bytes.
  void Real(double v) { Int(std::bit_cast<uint64_t>(v)); }
  void Vector(const Vector3& v) {
    Real(v.x);
    Real(v.y);
    Real(v.z);
  }
  uint64_t value() const { return hash_; }

 private:
  uint64_t hash_ = 14695981039346656037ull;
};

void AddNode(Fnv& fnv, const Node& node) {
  fnv.Text(node.name());
  fnv.Int(node.activeSelf());
  fnv.Vector(node.localPosition);
  fnv.Vector(node.localScale);
  fnv.Vector(node.localEulerAngles);
  for (const auto& component : node.components()) {
    fnv.Int(component->enabled());
    if (const auto* text = dynamic_cast<const Label*>(component.get())) fnv.Text(text->text);
    if (const auto* image = dynamic_cast<const Image*>(component.get())) {
      fnv.Text(image->sprite);
      fnv.Real(image->fillAmount);
    }
  }
  // The child count separates a child from a following sibling when their names and values match.
  fnv.Int(static_cast<uint64_t>(node.childCount()));
  for (int i = 0; i < node.childCount(); ++i) AddNode(fnv, *node.GetChild(i));
}

void AddScene(Fnv& fnv, const Scene* scene) {
  if (!scene) return;
  fnv.Text(scene->name());
  for (int i = 0; i < scene->rootCount(); ++i) AddNode(fnv, *scene->GetRoot(i));
}

}  // namespace

uint64_t StateDigest(const Runtime& runtime) {
  const RuntimeState& s = const_cast<Runtime&>(runtime).state();
  Fnv fnv;
  fnv.Int(static_cast<uint64_t>(s.frameCount));
  fnv.Real(s.gameTime);
  fnv.Real(s.realTime);
  fnv.Real(s.timeScale);
  fnv.Int(static_cast<uint64_t>(s.wallOffsetMs));
  std::mt19937_64 random = s.random;  // a copy: the digest draws nothing from the game's source
  // One draw from the copy stands in for the generator's whole state.
  fnv.Int(random());
  for (const auto& [key, value] : s.prefs) {
    fnv.Text(key);
    fnv.Int(static_cast<uint64_t>(value.type));
    fnv.Int(static_cast<uint64_t>(value.i));
    fnv.Real(value.f);
    fnv.Text(value.s);
  }
  for (const auto& queue : s.timers) {
    fnv.Int(queue.size());
    for (const auto& [key, timer] : queue) {
      // The scheduling number in key.second is left out; it shows only through the order of timers
      // due together.
      fnv.Real(key.first);
      fnv.Text(timer.name);
    }
  }
  fnv.Int(s.tweens.size());
  AddScene(fnv, s.active.get());
  AddScene(fnv, s.persistent.get());
  return fnv.value();
}

// No length is added, so empty input returns the hash's starting value.
uint64_t BytesDigest(std::string_view bytes) {
  Fnv fnv;
  fnv.Bytes(bytes.data(), bytes.size());
  return fnv.value();
}

}  // namespace engine
