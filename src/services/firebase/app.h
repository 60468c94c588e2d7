#pragma once
// The Firebase app: before using Firebase the game asks it to check and fix its dependencies. The real
// SDK answers on a thread of its own.
#include <functional>
#include <string_view>

namespace services::firebase {

enum class DependencyStatus { Available, UnavailableMissing };

std::string_view toString(DependencyStatus status);

class App {
 public:
  virtual ~App() = default;
  virtual void checkAndFixDependenciesAsync(std::function<void(DependencyStatus)> onChecked) = 0;
};

}  // namespace services::firebase
