#include "tools/resource_registry.h"

#include <algorithm>
#include <cstring>

namespace resources {

namespace {

// Built on first use, so registrars in any translation unit find it ready.
std::vector<ResourceSet>& Registry() {
  static std::vector<ResourceSet> sets;
  return sets;
}

}  // namespace

ResourceRegistrar::ResourceRegistrar(const ResourceSet& set) {
  auto& sets = Registry();
  const auto at = std::upper_bound(
      sets.begin(), sets.end(), set, [](const ResourceSet& a, const ResourceSet& b) {
        return std::strcmp(a.name ? a.name : "", b.name ? b.name : "") < 0;
      });
  sets.insert(at, set);
}

const std::vector<ResourceSet>& RegisteredResourceSets() { return Registry(); }

}  // namespace resources
