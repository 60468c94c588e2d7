#pragma once
// The app's Android side as the ad layer calls it: the toast widget, and the class "QualityControl"
// whose static methods "create" and "start" are called without arguments and give nothing back.
#include <string>

namespace services::platform {

enum class ToastLength { Short, Long };

class Platform {
 public:
  virtual ~Platform() = default;
  virtual void showToast(const std::string& text, ToastLength length) = 0;
};

// Reaches the platform stand-in that is alive; with none, the calls do nothing, as on a device without
// the class.
class QualityControl {
 public:
  static void create();
  static void start();
};

}  // namespace services::platform
