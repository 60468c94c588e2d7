#pragma once
// A node of the scene tree: name, active flag, ordered children, transform (local position, scale and
// rotation), size, draw order and the components attached to it.
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/block_pool.h"
#include "engine/component.h"
#include "engine/math.h"

namespace engine {

class Scene;
struct RuntimeState;

namespace component_types {
// A number for each concrete component type, given out the first time AddComponent meets the type.
uint32_t NextId();
template <class T>
uint32_t IdOf() {
  static const uint32_t id = NextId();
  return id;
}

// `c` as a T, or nullptr. Whether a concrete type is a T, and where its T part lies, is worked out
// once per pair of types with dynamic_cast and then read from a table indexed by the concrete type.
template <class T>
T* As(Component* c, uint32_t typeId) {
  if constexpr (std::is_same_v<std::remove_const_t<T>, Component>) {
    return c;
  } else {
    if (typeId == 0) return dynamic_cast<T*>(c);
    if constexpr (std::is_base_of_v<Component, std::remove_const_t<T>> && !std::is_abstract_v<T>)
      if (typeId == IdOf<std::remove_const_t<T>>()) return static_cast<T*>(c);  // the concrete type itself
    struct Known {
      bool known = false;
      bool isT = false;
      std::ptrdiff_t offset = 0;  // of the T part from the Component part
    };
    static thread_local std::vector<Known> table;
    if (table.size() <= typeId) table.resize(typeId + 1);
    Known& k = table[typeId];
    if (!k.known) {
      T* t = dynamic_cast<T*>(c);
      k = {true, t != nullptr,
           t ? reinterpret_cast<const char*>(t) - reinterpret_cast<const char*>(c) : std::ptrdiff_t{0}};
      return t;
    }
    return k.isT ? reinterpret_cast<T*>(reinterpret_cast<char*>(c) + k.offset) : nullptr;
  }
}
}  // namespace component_types

class Node {
 public:
  Node(std::string&& name, Scene* scene);
  Node(const Node&) = delete;
  Node& operator=(const Node&) = delete;
  ~Node();
  // Scene builds make and free nodes by the thousand: they come from the block pool.
  static void* operator new(std::size_t size) { return block_pool::Allocate(size); }
  static void operator delete(void* block, std::size_t size) noexcept { block_pool::Free(block, size); }

  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  Scene* scene() const { return scene_; }

  // Active flag of the node itself, and whether it and all its parents are active.
  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool active);

  // Hierarchy. Children keep their order; index 0 is the first child.
  Node* parent() const { return parent_; }
  void SetParent(Node* newParent, bool worldPositionStays = false);
  int childCount() const { return static_cast<int>(children_.size()); }
  Node* GetChild(int index) const {
    return index >= 0 && index < childCount() ? children_[static_cast<size_t>(index)].get() : nullptr;
  }
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsLastSibling();
  void SetAsFirstSibling();
  // Finds a descendant by name ("Panel") or by path ("Panel/Buttons/Play"). Inactive nodes included.
  Node* Find(std::string_view path) const;
  // Depth-first search for a descendant (or this node) with the given name.
  Node* FindDeep(std::string_view name);
  // Creates a child node (active, at the local origin, scale 1).
  Node* CreateChild(std::string name);

  // Transform. Positions are design-canvas units; rotation is in degrees (z turns in the canvas plane).
  Vector3 localPosition;
  Vector3 localScale = Vector3::one();
  Vector3 localEulerAngles;
  Vector2 size{100, 100};  // width and height before scaling
  // Shift of where the node and its children are drawn, in world units: a purely visual path (a figure
  // drawn walking through a door) that play, taps and layout never read.
  Vector3 drawOffset;
  int sortingOrder = 0;  // draw order of this node and its children when overrideSorting is set
  bool overrideSorting = false;

  // The space a node's local position lies in: its parent's world position, scale and turn (the
  // canvas itself for a root), worked out once for several conversions.
  // With scale one and no turn the general formulas come down to adding and subtracting the origin.
  class Space {
   public:
    // Where a node at `local` lies, as its position() gives it.
    Vector3 ToWorld(Vector3 local) const {
      return kind == Kind::Canvas ? local : kind == Kind::Plain ? origin + local : GeneralToWorld(local);
    }
    // The local position SetPosition(world) gives a node.
    Vector3 ToLocal(Vector3 world) const {
      return kind == Kind::Canvas ? world : kind == Kind::Plain ? world - origin : GeneralToLocal(world);
    }

   private:
    friend class Node;
    Vector3 GeneralToWorld(Vector3 local) const;
    Vector3 GeneralToLocal(Vector3 world) const;
    enum class Kind { Canvas, Plain, General } kind = Kind::Canvas;  // Plain: neither scaled nor turned
    Vector3 origin;
    Vector3 scale = Vector3::one();
    float turn = 0;
  };
  Space parentSpace() const;
  Vector3 position() const;  // world position
  // Where a child at `childLocal` lies in the world under a parent with this world position, scale and
  // rotation, as the child's `position()` gives it; for walks down the tree that know the parent's.
  static Vector3 PlaceUnder(Vector3 childLocal, Vector3 parentWorld, Vector3 parentScale, float parentRotationZ);
  void SetPosition(Vector3 world);
  Vector3 lossyScale() const;  // world scale
  float worldRotationZ() const;
  // Draw order in effect: the sorting order of the nearest node (itself or a parent) that overrides it.
  int effectiveSortingOrder() const;

  // Components.
  template <class T, class... Args>
  T* AddComponent(Args&&... args) {
    auto owned = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = owned.get();
    static_cast<Component*>(raw)->typeId_ = component_types::IdOf<T>();
    Attach(std::move(owned));
    return raw;
  }
  template <class T>
  T* GetComponent() const {
    for (const auto& c : components_)
      if (!c->destroyed())
        if (auto* t = component_types::As<T>(c.get(), c->typeId_)) return t;
    return nullptr;
  }
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (auto* t = GetComponent<T>()) return t;
    for (const auto& child : children_)
      if (auto* t = child->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    CollectInChildren<T>(out, includeInactive);
    return out;
  }
  template <class T>
  T* GetComponentInParent() const {
    for (const Node* n = this; n; n = n->parent_)
      if (auto* t = n->GetComponent<T>()) return t;
    return nullptr;
  }
  const PooledVector<std::unique_ptr<Component>>& components() const { return components_; }
  // Whether this node or one below it has a component that may take taps (see TapTargetFlag).
  bool holdsTapTargets() const { return tapTargets_ > 0; }

  // Destroys the node with its children and components at the end of the frame.
  void Destroy();
  bool destroyRequested() const { return destroyRequested_; }
  // Keeps the node (a root node) alive across scene loads.
  void DontDestroyOnLoad();

 private:
  friend class Scene;
  friend class Runtime;
  friend struct RuntimeState;
  friend class Component;
  void Attach(std::unique_ptr<Component> component);
  // Adds `delta` to the tap targets counted for this node and its parents.
  void CountTapTargets(int delta);
  void RefreshActive(bool parentActive);
  // The world position, when neither this node nor any parent scales or turns (false otherwise).
  bool PlainWorldPosition(Vector3& world) const;
  void SetSceneRecursive(Scene* scene);
  std::unique_ptr<Node> DetachFromOwner();
  template <class T>
  void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return;
    // A type whose every component is a tap target (a button) says so: a subtree without any tap
    // target holds none of it.
    if constexpr (requires { requires T::kAlwaysTapTarget; })
      if (!holdsTapTargets()) return;
    for (const auto& c : components_)
      if (!c->destroyed())
        if (auto* t = component_types::As<T>(c.get(), c->typeId_)) out.push_back(t);
    for (const auto& child : children_) child->CollectInChildren<T>(out, includeInactive);
  }

  std::string name_;
  Scene* scene_;
  Node* parent_ = nullptr;
  PooledVector<std::unique_ptr<Node>> children_;
  PooledVector<std::unique_ptr<Component>> components_;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
  bool destroyRequested_ = false;
  int tapTargets_ = 0;  // components that may take taps on this node and below it
};

inline bool Component::isActiveAndEnabled() const {
  return enabled_ && !destroyRequested_ && node_ && node_->activeInHierarchy();
}

inline bool Component::belongsOnUpdateList() const {
  return started_ && updates_ && !asleep_ && enabled_ && !destroyRequested_ && node_->activeInHierarchy();
}

}  // namespace engine
