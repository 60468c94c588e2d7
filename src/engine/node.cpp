/*
 * Keeps the scene tree consistent while nodes move, switch on or off and gain components. A node
 * is owned by its parent's child list, or by its scene's root list when it has no parent; parent_
 * is only a back pointer. World transforms are worked out on request by walking up the parents,
 * while the effective active flag and the tap target count are stored and must be brought up to
 * date by whatever changes the tree. Destroying only queues the node.
 */
#include "engine/node.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <cmath>
#include <cstdint>
#include <numbers>

#include "engine/runtime_state.h"
#include "engine/scene.h"

namespace engine {

Node::Node(std::string&& name, Scene* scene) : name_(std::move(name)), scene_(scene) {}
Node::~Node() = default;

int Node::GetSiblingIndex() const {
  const auto& siblings = parent_ ? parent_->children_ : scene_->roots_;
  for (size_t i = 0; i < siblings.size(); ++i)
    if (siblings[i].get() == this) return static_cast<int>(i);
  return -1;
}

// The index counts positions after the node is taken out: in A, B, C, D, moving A to 2 gives B, C,
// A, D. Out of range values are clamped, which SetAsLastSibling relies on.
void Node::SetSiblingIndex(int index) {
  auto& siblings = parent_ ? parent_->children_ : scene_->roots_;
  const int from = GetSiblingIndex();
  if (from < 0) return;
  auto owned = std::move(siblings[static_cast<size_t>(from)]);
  siblings.erase(siblings.begin() + from);
  index = std::clamp(index, 0, static_cast<int>(siblings.size()));
  siblings.insert(siblings.begin() + index, std::move(owned));
}

void Node::SetAsLastSibling() {
  SetSiblingIndex(1 << 30);
}
void Node::SetAsFirstSibling() {
  SetSiblingIndex(0);
}

// Each path segment matches direct children only. When several siblings share a name, a branch
// that lacks the rest of the path is given up and the next one tried.
Node* Node::Find(std::string_view path) const {
  const size_t slash = path.find('/');
  const std::string_view head = path.substr(0, slash);
  for (const auto& child : children_) {
    if (child->name_ != head) continue;
    if (slash == std::string_view::npos) return child.get();
    if (Node* found = child->Find(path.substr(slash + 1))) return found;
  }
  return nullptr;
}

Node* Node::FindDeep(std::string_view name) {
  if (name_ == name) return this;
  for (const auto& child : children_)
    if (Node* found = child->FindDeep(name)) return found;
  return nullptr;
}

Node* Node::CreateChild(std::string name) {
  return scene_->CreateNode(std::move(name), this);
}

// Reads parent_ and scene_ to find the owning list, so callers must change those only afterwards.
// The subtree's tap targets leave the old parents' counts here; the caller adds them to the new
// ones.
std::unique_ptr<Node> Node::DetachFromOwner() {
  auto& siblings = parent_ ? parent_->children_ : scene_->roots_;
  for (auto it = siblings.begin(); it != siblings.end(); ++it) {
    if (it->get() != this) continue;
    auto owned = std::move(*it);
    siblings.erase(it);
    if (parent_) parent_->CountTapTargets(-tapTargets_);
    return owned;
  }
  return nullptr;
}

// Keeps each node's count equal to its own tap targets plus those of its descendants.
void Node::CountTapTargets(int delta) {
  for (Node* n = this; n; n = n->parent_) n->tapTargets_ += delta;
}

void Node::SetSceneRecursive(Scene* scene) {
  scene_ = scene;
  for (auto& child : children_) child->SetSceneRecursive(scene);
}

void Node::SetParent(Node* newParent, bool worldPositionStays) {
  if (newParent == parent_ || newParent == this) return;
  for (Node* n = newParent; n; n = n->parent_)
    if (n == this) return;  // a node cannot become its own descendant
  // Taken before the move, because both depend on the old parents.
  const Vector3 world = worldPositionStays ? position() : Vector3{};
  const Vector3 worldScale = worldPositionStays ? lossyScale() : Vector3{};
  auto owned = DetachFromOwner();
  parent_ = newParent;
  if (newParent) {
    if (newParent->scene_ != scene_) SetSceneRecursive(newParent->scene_);
    newParent->children_.push_back(std::move(owned));
    newParent->CountTapTargets(tapTargets_);
  } else {
    scene_->roots_.push_back(std::move(owned));
  }
  if (worldPositionStays) {
    SetPosition(world);
    // Divides out the new parent's scale: world scale 2 under a parent of scale 4 gives local
    // scale 0.5. An axis the parent scales to zero has no answer and gets 1.
    const Vector3 ps = parent_ ? parent_->lossyScale() : Vector3::one();
    localScale = {ps.x != 0 ? worldScale.x / ps.x : 1, ps.y != 0 ? worldScale.y / ps.y : 1,
                  ps.z != 0 ? worldScale.z / ps.z : 1};
  }
  // The new parent may differ in active state from the old one, so callbacks can run here, once
  // the tree is complete again.
  RefreshActive(parent_ ? parent_->activeInHierarchy_ : true);
}

namespace {
Vector3 Rotate(Vector3 v, float degrees) {
  if (degrees == 0) return v;
  const float r = degrees * std::numbers::pi_v<float> / 180.0f;
  const float c = std::cos(r), s = std::sin(r);
  return {v.x * c - v.y * s, v.x * s + v.y * c, v.z};
}

// Scale exactly one and no turn, read as bits (one has a single pattern, a zero angle two: +0 and -0):
// the same answer as comparing the floats, in fewer steps on a path every walk up the tree takes.
bool NeitherScalesNorTurns(const Node& n) {
  constexpr uint32_t kOne = std::bit_cast<uint32_t>(1.0f);
  return std::bit_cast<uint32_t>(n.localScale.x) == kOne && std::bit_cast<uint32_t>(n.localScale.y) == kOne &&
         std::bit_cast<uint32_t>(n.localScale.z) == kOne && (std::bit_cast<uint32_t>(n.localEulerAngles.z) << 1) == 0;
}
}  // namespace

// Most nodes sit under parents that neither scale nor turn: there the general formula multiplies by one
// and skips the rotation, so the world position is the local positions added from the root down, which
// one walk up the tree gives without the nested scale and rotation walks.
bool Node::PlainWorldPosition(Vector3& world) const {
  constexpr int kMaxDepth = 32;  // deeper trees take the general formula
  const Node* chain[kMaxDepth];
  int depth = 0;
  for (const Node* n = this; n; n = n->parent_) {
    if (depth == kMaxDepth || !NeitherScalesNorTurns(*n)) return false;
    chain[depth++] = n;
  }
  // Adding from the root down matters: float sums depend on order, and this is the order in which
  // the general formula adds.
  world = chain[depth - 1]->localPosition;
  for (int i = depth - 2; i >= 0; --i) world = world + chain[i]->localPosition;
  return true;
}

// Looks at the parent's chain only, since a node's own scale and turn do not affect where it lies.
// The general case calls the parent's position(), which recurses towards the root.
Node::Space Node::parentSpace() const {
  Space space;
  if (!parent_) return space;
  if (parent_->PlainWorldPosition(space.origin)) {
    space.kind = Space::Kind::Plain;
    return space;
  }
  space.kind = Space::Kind::General;
  space.origin = parent_->position();
  space.scale = parent_->lossyScale();
  space.turn = parent_->worldRotationZ();
  return space;
}

Vector3 Node::Space::GeneralToWorld(Vector3 local) const {
  return PlaceUnder(local, origin, scale, turn);
}

// Undoes PlaceUnder in reverse order: origin, turn, then scale. An axis of zero scale cannot be
// undone and yields 0.
Vector3 Node::Space::GeneralToLocal(Vector3 world) const {
  const Vector3 v = Rotate(world - origin, -turn);
  return {scale.x != 0 ? v.x / scale.x : 0, scale.y != 0 ? v.y / scale.y : 0, scale.z != 0 ? v.z / scale.z : 0};
}

Vector3 Node::position() const {
  return parentSpace().ToWorld(localPosition);
}

// Scale, then turn, then shift: local (10, 0) under a parent at (100, 0) with scale 2 and a turn
// of 90 degrees becomes (20, 0), then (0, 20), then (100, 20).
Vector3 Node::PlaceUnder(Vector3 childLocal, Vector3 parentWorld, Vector3 parentScale, float parentRotationZ) {
  const Vector3 scaled{childLocal.x * parentScale.x, childLocal.y * parentScale.y, childLocal.z * parentScale.z};
  return parentWorld + Rotate(scaled, parentRotationZ);
}

void Node::SetPosition(Vector3 world) {
  localPosition = parentSpace().ToLocal(world);
}

Vector3 Node::lossyScale() const {
  Vector3 s = localScale;
  for (const Node* n = parent_; n; n = n->parent_)
    s = {s.x * n->localScale.x, s.y * n->localScale.y, s.z * n->localScale.z};
  return s;
}

// A plain sum that is not wrapped: two turns of 200 degrees give 400.
float Node::worldRotationZ() const {
  float z = 0;
  for (const Node* n = this; n; n = n->parent_) z += n->localEulerAngles.z;
  return z;
}

int Node::effectiveSortingOrder() const {
  for (const Node* n = this; n; n = n->parent_)
    if (n->overrideSorting) return n->sortingOrder;
  return 0;
}

namespace component_types {
uint32_t NextId() {
  // Starts at 1 because As takes 0 to mean that the type is not known.
  static std::atomic<uint32_t> next{1};
  return next++;
}
}  // namespace component_types

// The node owns the component; the runtime's lists hold raw pointers to it. During a scene build
// waking is put off, and on an inactive node it waits until RefreshActive turns the node on.
void Node::Attach(std::unique_ptr<Component> component) {
  RuntimeState& s = State();
  Component* c = component.get();
  c->node_ = this;
  if (c->tapTarget_) CountTapTargets(1);
  c->id_ = s.nextComponentId++;
  if (components_.empty()) components_.reserve(4);  // a picture, a button and a script or two
  components_.push_back(std::move(component));
  s.components.push_back(c);
  s.componentsById.Add(c->id_, c);
  if (s.building) {
    s.awaitingAwake.push_back(c);
    return;
  }
  if (!activeInHierarchy_) return;
  // Set before Awake, so that a change of active state made inside Awake does not wake the
  // component twice.
  c->awoken_ = true;
  s.AwaitStart(c);
  c->Awake();
  // Awake may have disabled or destroyed the component or switched the node off, so the state is
  // read again.
  if (c->enabled_ && !c->destroyRequested_ && activeInHierarchy_) {
    c->enabledCalled_ = true;
    c->OnEnable();
  }
}

void Node::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  RefreshActive(parent_ ? parent_->activeInHierarchy_ : true);
}

// Stops where the effective state does not change, which leaves the subtree below untouched. Under
// an inactive parent, SetActive(true) therefore only stores the flag.
void Node::RefreshActive(bool parentActive) {
  const bool now = parentActive && activeSelf_;
  if (now == activeInHierarchy_) return;
  activeInHierarchy_ = now;
  RuntimeState& s = State();
  for (size_t i = 0; i < components_.size(); ++i) s.RefreshUpdating(components_[i].get());
  if (now) s.startCheckDue = true;
  const bool waitingForSceneAwake = s.building;
  // Indexed rather than iterated, because the callbacks may add components and make the vector
  // reallocate.
  for (size_t i = 0; i < components_.size(); ++i) {
    Component* c = components_[i].get();
    if (c->destroyRequested_) continue;
    if (now) {
      if (waitingForSceneAwake) continue;  // the scene build wakes everything once it is complete
      if (!c->awoken_) {
        c->awoken_ = true;
        s.AwaitStart(c);
        c->Awake();
      }
      // enabledCalled_ pairs the callbacks: OnDisable runs only after an OnEnable. The active flag
      // is checked again because Awake, or an earlier component, may have switched the node off.
      if (c->enabled_ && !c->enabledCalled_ && activeInHierarchy_) {
        c->enabledCalled_ = true;
        c->OnEnable();
      }
    } else {
      c->StopAllCoroutines();
      if (c->enabledCalled_) {
        c->enabledCalled_ = false;
        c->OnDisable();
      }
    }
  }
  // Passes the stored flag instead of `now`, since a callback above may have changed it.
  for (size_t i = 0; i < children_.size(); ++i) children_[i]->RefreshActive(activeInHierarchy_);
}

void Node::Destroy() {
  if (destroyRequested_) return;
  // The flag keeps a node from being queued twice.
  destroyRequested_ = true;
  State().nodesToDestroy.push_back(this);
}

void Node::DontDestroyOnLoad() {
  RuntimeState& s = State();
  if (parent_) {
    Debug::LogWarning("DontDestroyOnLoad works on root nodes only: " + name_);
    return;
  }
  if (scene_ == s.persistent.get()) return;
  // Detaching comes before the scene change, because a root is looked up in the root list of the
  // scene it still points to.
  auto owned = DetachFromOwner();
  SetSceneRecursive(s.persistent.get());
  s.persistent->roots_.push_back(std::move(owned));
}

}  // namespace engine
