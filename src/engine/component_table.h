#pragma once
// The live components by id. Ids are handed out in rising order, so the table is a list of pages of
// consecutive ids: finding, adding and removing one is an index, and a page whose components are all
// gone is given back (one is kept for reuse), so a long session holds memory only for the pages that
// still have live ones.
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

class Component;

class ComponentTable {
 public:
  bool contains(uint64_t id) const { return Find(id) != nullptr; }
  Component* Find(uint64_t id) const {
    const uint64_t page = id / kPageSize;
    if (page >= pages_.size() || !pages_[page]) return nullptr;
    return pages_[page]->slots[id % kPageSize];
  }
  // `id` must not be in the table yet.
  void Add(uint64_t id, Component* c) {
    const uint64_t page = id / kPageSize;
    if (page >= pages_.size()) pages_.resize(page + 1);
    if (!pages_[page]) pages_[page] = spare_ ? std::move(spare_) : std::make_unique<Page>();
    Page& p = *pages_[page];
    if (!p.slots[id % kPageSize]) ++p.live;
    p.slots[id % kPageSize] = c;
  }
  void Remove(uint64_t id) {
    const uint64_t page = id / kPageSize;
    if (page >= pages_.size() || !pages_[page]) return;
    Page& p = *pages_[page];
    Component*& slot = p.slots[id % kPageSize];
    if (!slot) return;
    slot = nullptr;
    if (--p.live == 0) spare_ = std::move(pages_[page]);  // all its slots are empty again
  }

 private:
  static constexpr uint64_t kPageSize = 1024;
  struct Page {
    std::array<Component*, kPageSize> slots{};
    size_t live = 0;
  };
  std::vector<std::unique_ptr<Page>> pages_;
  // The last page given back, kept for the next new one: every scene load empties pages and fills new
  // ones, and a page is large to allocate and clear.
  std::unique_ptr<Page> spare_;
};

}  // namespace engine
