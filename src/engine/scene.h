#pragma once
// Scenes and the build list: splash 0, loading 1, "MapScene" 2, restaurant r at r + 2. A scene is made
// by its builder function; loading a scene replaces the loaded one, except nodes marked to survive.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/block_pool.h"

namespace engine {

class Node;
class Component;
class Scene;

using SceneBuilder = std::function<void(Scene&)>;

class Scene {
 public:
  Scene(std::string name, int buildIndex);
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;
  ~Scene();

  const std::string& name() const { return name_; }
  int buildIndex() const { return buildIndex_; }

  // Creates a root node of this scene (or a child of `parent`).
  Node* CreateNode(std::string name, Node* parent = nullptr);
  int rootCount() const { return static_cast<int>(roots_.size()); }
  Node* GetRoot(int index) const;
  // Finds a node by path from the roots: "Canvas/Panel/Play".
  Node* Find(std::string_view path) const;

 private:
  friend class Node;
  friend class Runtime;
  std::string name_;
  int buildIndex_;
  PooledVector<std::unique_ptr<Node>> roots_;
};

// Progress of an asynchronous scene load. Progress climbs to 0.9 while loading; while
// `allowSceneActivation` is false the load waits there; once allowed, the scene activates at the end of
// a frame and progress becomes 1.
struct AsyncOperation {
  float progress = 0;
  bool allowSceneActivation = true;
  bool isDone = false;
  std::function<void()> completed;
};

class SceneManager {
 public:
  // Build list.
  static void RegisterScene(int buildIndex, std::string name, SceneBuilder builder);
  static int sceneCountInBuildSettings();
  static int BuildIndexOf(std::string_view name);  // -1 when not in the list

  // Loads replace the loaded scene at the end of the current frame (or of the next one, when called
  // between frames).
  static void LoadScene(int buildIndex);
  static void LoadScene(std::string_view name);
  static std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex);
  static std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name);

  // The loaded scene (nullptr before the first load).
  static Scene* GetActiveScene();

  // Called after every scene load with the new scene. The listener ends with its owner component.
  static void AddSceneLoadedListener(const Component* owner, std::function<void(Scene&)> listener);
};

}  // namespace engine
