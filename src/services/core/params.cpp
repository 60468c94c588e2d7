/*
 * Copies text pairs into typed parameters in order, each value as a string.
 */
#include "services/core/params.h"

namespace services {

Params toParams(const TextParams& text) {
  Params params;
  params.reserve(text.size());
  for (const auto& [name, value] : text) params.push_back({name, value});
  return params;
}

}  // namespace services
