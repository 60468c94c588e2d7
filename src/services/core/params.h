#pragma once
// Event parameters in the order they were given: Firebase takes typed values, ByteBrew and AppsFlyer text.
#include <cstdint>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace services {

using ParamValue = std::variant<std::string, std::int64_t, double>;

struct Param {
  std::string name;
  ParamValue value;
};

using Params = std::vector<Param>;

using TextParams = std::vector<std::pair<std::string, std::string>>;

Params toParams(const TextParams& text);

}  // namespace services
