#include "engine/block_pool.h"

#include <memory>
#include <mutex>
#include <new>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#define EMBERFOLD_POOL_OFF 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define EMBERFOLD_POOL_OFF 1
#endif
#endif

namespace engine::block_pool {

#ifdef EMBERFOLD_POOL_OFF

void* Allocate(std::size_t size) {
  return ::operator new(size);
}
void Free(void* block, std::size_t size) noexcept {
  ::operator delete(block, size);
}

#else

namespace {
constexpr std::size_t kGrain = alignof(std::max_align_t);  // every block keeps new's alignment
constexpr std::size_t kLargest = 512;                      // larger objects use the general heap
constexpr std::size_t kClasses = kLargest / kGrain;
constexpr std::size_t kChunkBytes = 64 * 1024;

struct FreeBlock {
  FreeBlock* next;
};

// Chunks are never given back: a block freed on another thread than the one that took it joins that
// thread's free list and stays valid memory. Held by a pointer that is never deleted, so that objects
// freed during the process's exit still write into live memory.
std::vector<std::unique_ptr<std::byte[]> >* const g_chunks = new std::vector<std::unique_ptr<std::byte[]> >;
std::mutex g_chunksMutex;

struct ThreadPool {
  FreeBlock* free[kClasses];
  std::byte* next;  // the unused rest of the newest chunk
  std::byte* end;
};
thread_local ThreadPool t_pool{};

std::size_t ClassOf(std::size_t size) {
  return (size + kGrain - 1) / kGrain - 1;
}

std::byte* NewChunk() {
  auto chunk = std::make_unique<std::byte[]>(kChunkBytes);
  std::byte* start = chunk.get();
  const std::lock_guard lock(g_chunksMutex);
  g_chunks->push_back(std::move(chunk));
  return start;
}
}  // namespace

void* Allocate(std::size_t size) {
  if (size > kLargest) return ::operator new(size);
  ThreadPool& pool = t_pool;
  const std::size_t cls = ClassOf(size);
  if (FreeBlock* block = pool.free[cls]) {
    pool.free[cls] = block->next;
    return block;
  }
  const std::size_t bytes = (cls + 1) * kGrain;
  if (static_cast<std::size_t>(pool.end - pool.next) < bytes) {
    pool.next = NewChunk();
    pool.end = pool.next + kChunkBytes;
  }
  void* block = pool.next;
  pool.next += bytes;
  return block;
}

void Free(void* block, std::size_t size) noexcept {
  if (!block) return;
  if (size > kLargest) {
    ::operator delete(block, size);
    return;
  }
  ThreadPool& pool = t_pool;
  const std::size_t cls = ClassOf(size);
  auto* freed = static_cast<FreeBlock*>(block);
  freed->next = pool.free[cls];
  pool.free[cls] = freed;
}

#endif

}  // namespace engine::block_pool
