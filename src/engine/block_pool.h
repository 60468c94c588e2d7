#pragma once
// Small blocks for the scene tree's nodes and components. A scene build makes thousands of them and a
// scene load frees them all again; the general heap spends hundreds of instructions on each such block
// (merging freed neighbours, sorting them into bins), a free list of same-sized blocks a handful.
// Freed blocks are kept for the next build, so the memory held is the largest tree built so far.
// Built with the address sanitizer, blocks come from the general heap, so that a use after free of a
// node or component is still caught.
#include <cstddef>
#include <new>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#define EMBERFOLD_BLOCK_POOL_OFF 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define EMBERFOLD_BLOCK_POOL_OFF 1
#endif
#endif

namespace engine::block_pool {

namespace detail {
inline constexpr std::size_t kGrain = alignof(std::max_align_t);  // every block keeps new's alignment
inline constexpr std::size_t kLargest = 512;                      // larger objects use the general heap
struct FreeBlock {
  FreeBlock* next;
};
// This thread's free lists, one per block size, and the unused rest of its newest chunk.
struct ThreadLists {
  FreeBlock* free[kLargest / kGrain];
  std::byte* next;
  std::byte* end;
};
extern constinit thread_local ThreadLists t_lists;
inline std::size_t ClassOf(std::size_t size) {
  return (size + kGrain - 1) / kGrain - 1;
}
// A block cut from the newest chunk (a new chunk when it is used up), or one from the general heap.
void* AllocateNew(std::size_t size);
}  // namespace detail

inline void* Allocate(std::size_t size) {
#ifdef EMBERFOLD_BLOCK_POOL_OFF
  return ::operator new(size);
#else
  if (size <= detail::kLargest) {
    detail::FreeBlock*& head = detail::t_lists.free[detail::ClassOf(size)];
    if (detail::FreeBlock* block = head) {
      head = block->next;
      return block;
    }
  }
  return detail::AllocateNew(size);
#endif
}

// `size` is the one given to Allocate.
inline void Free(void* block, [[maybe_unused]] std::size_t size) noexcept {
#ifdef EMBERFOLD_BLOCK_POOL_OFF
  ::operator delete(block);
#else
  if (!block) return;
  if (size > detail::kLargest) {
    ::operator delete(block);
    return;
  }
  detail::FreeBlock*& head = detail::t_lists.free[detail::ClassOf(size)];
  auto* freed = static_cast<detail::FreeBlock*>(block);
  freed->next = head;
  head = freed;
#endif
}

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
