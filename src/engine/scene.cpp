/*
 * Builds a scene's node tree and queues scene changes. A node is owned by its parent's child list
 * or by the scene's roots, so the raw pointers handed out last only as long as that ownership. The
 * load calls switch nothing themselves: they check the target against the build list and append a
 * request to the runtime state, where it waits for the frame's flush.
 */
#include "engine/scene.h"

#include "engine/node.h"
#include "engine/runtime_state.h"

namespace engine {

Scene::Scene(std::string name, int buildIndex) : name_(std::move(name)), buildIndex_(buildIndex) {}
// Defined here because destroying the roots needs the complete Node type, which the header only
// declares.
Scene::~Scene() = default;

Node* Scene::CreateNode(std::string name, Node* parent) {
  auto owned = std::make_unique<Node>(std::move(name), this);
  Node* raw = owned.get();
  if (parent) {
    // The parent's scene wins over this one, so a new child starts in the same scene as its
    // parent; under an inactive parent it also starts inactive in the hierarchy.
    raw->scene_ = parent->scene_;
    raw->parent_ = parent;
    raw->activeInHierarchy_ = parent->activeInHierarchy_;
    if (parent->children_.empty()) parent->children_.reserve(4);  // most parents have a few children
    parent->children_.push_back(std::move(owned));
  } else {
    roots_.push_back(std::move(owned));
  }
  return raw;
}

Node* Scene::GetRoot(int index) const {
  if (index < 0 || index >= rootCount()) return nullptr;
  return roots_[static_cast<size_t>(index)].get();
}

// Root names may repeat: when the rest of the path is missing under one match, the next root of
// that name is tried. For "Canvas/Panel/Play" the root "Canvas" is asked for "Panel/Play".
Node* Scene::Find(std::string_view path) const {
  const size_t slash = path.find('/');
  const std::string_view head = path.substr(0, slash);
  for (const auto& root : roots_) {
    if (root->name() != head) continue;
    if (slash == std::string_view::npos) return root.get();
    if (Node* found = root->Find(path.substr(slash + 1))) return found;
  }
  return nullptr;
}

void SceneManager::RegisterScene(int buildIndex, std::string name, SceneBuilder builder) {
  State().buildList[buildIndex] = BuildEntry{std::move(name), std::move(builder)};
}

int SceneManager::sceneCountInBuildSettings() {
  return static_cast<int>(State().buildList.size());
}

int SceneManager::BuildIndexOf(std::string_view name) {
  // The map runs in index order, so of two scenes sharing a name the lower index is returned.
  for (const auto& [index, entry] : State().buildList)
    if (entry.name == name) return index;
  return -1;
}

namespace {
int CheckedIndex(int buildIndex) {
  if (!State().buildList.contains(buildIndex)) {
    Debug::LogError("Scene " + std::to_string(buildIndex) + " is not in the build list");
    return -1;
  }
  return buildIndex;
}
int CheckedIndex(std::string_view name) {
  const int index = SceneManager::BuildIndexOf(name);
  if (index < 0) Debug::LogError("Scene '" + std::string(name) + "' is not in the build list");
  return index;
}
}  // namespace

void SceneManager::LoadScene(int buildIndex) {
  if (CheckedIndex(buildIndex) >= 0) State().loads.push_back({buildIndex, nullptr, -1});
}

void SceneManager::LoadScene(std::string_view name) {
  if (const int index = CheckedIndex(name); index >= 0) State().loads.push_back({index, nullptr, -1});
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex) {
  auto op = std::make_shared<AsyncOperation>();
  if (CheckedIndex(buildIndex) < 0) return op;  // never completes, as a load of a missing scene
  State().loads.push_back({buildIndex, op, -1});
  return op;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(std::string_view name) {
  const int index = CheckedIndex(name);
  auto op = std::make_shared<AsyncOperation>();
  if (index < 0) return op;
  State().loads.push_back({index, op, -1});
  return op;
}

Scene* SceneManager::GetActiveScene() {
  return State().active.get();
}

void SceneManager::AddSceneLoadedListener(const Component* owner, std::function<void(Scene&)> listener) {
  State().sceneLoaded.push_back({owner ? owner->id() : 0, std::move(listener)});
}

}  // namespace engine
