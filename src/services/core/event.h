#pragma once
// A multicast callback list, the shape of the SDKs' events: several components subscribe to the same
// ad event and each one may leave again.
#include <functional>
#include <utility>
#include <vector>

namespace services {

template <class... Args>
class Event {
 public:
  using Handler = std::function<void(Args...)>;

  // Returns the id that unsubscribe() takes.
  int subscribe(Handler handler) {
    handlers_.emplace_back(++lastId_, std::move(handler));
    return lastId_;
  }
  void unsubscribe(int id) {
    std::erase_if(handlers_, [id](const auto& entry) { return entry.first == id; });
  }
  void clear() { handlers_.clear(); }

  // Handlers may subscribe or unsubscribe while the event is raised; the change counts from the next raise.
  void raise(Args... args) const {
    const auto snapshot = handlers_;
    for (const auto& entry : snapshot) entry.second(args...);
  }

 private:
  std::vector<std::pair<int, Handler>> handlers_;
  int lastId_ = 0;
};

}  // namespace services
