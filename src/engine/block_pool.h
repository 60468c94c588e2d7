#pragma once
// Small blocks for the scene tree's nodes and components. A scene build makes thousands of them and a
// scene load frees them all again; the general heap spends hundreds of instructions on each such block
// (merging freed neighbours, sorting them into bins), a free list of same-sized blocks a handful.
// Freed blocks are kept for the next build, so the memory held is the largest tree built so far.
// Built with the address sanitizer, blocks come from the general heap, so that a use after free of a
// node or component is still caught.
#include <cstddef>
#include <vector>

namespace engine::block_pool {

void* Allocate(std::size_t size);
// `size` is the one given to Allocate.
void Free(void* block, std::size_t size) noexcept;

// For the short lists every node keeps (children, components).
template <class T>
struct Allocator {
  using value_type = T;
  Allocator() = default;
  template <class U>
  Allocator(const Allocator<U>&) noexcept {}
  T* allocate(std::size_t n) { return static_cast<T*>(Allocate(n * sizeof(T))); }
  void deallocate(T* p, std::size_t n) noexcept { Free(p, n * sizeof(T)); }
  friend bool operator==(const Allocator&, const Allocator&) { return true; }
};

}  // namespace engine::block_pool

namespace engine {
template <class T>
using PooledVector = std::vector<T, block_pool::Allocator<T>>;
}  // namespace engine
