#include "engine/block_pool.h"

#include <memory>
#include <mutex>

namespace engine::block_pool::detail {

#ifndef EMBERFOLD_BLOCK_POOL_OFF

constinit thread_local ThreadLists t_lists{};

namespace {
constexpr std::size_t kChunkBytes = std::size_t{64} * 1024;

// Chunks are never given back: a block freed on another thread than the one that took it joins that
// thread's free list and stays valid memory. Held by a pointer that is never deleted, so that objects
// freed during the process's exit still write into live memory.
std::vector<std::unique_ptr<std::byte[]>>* const g_chunks = new std::vector<std::unique_ptr<std::byte[]>>;
std::mutex g_chunksMutex;

std::byte* NewChunk() {
  auto chunk = std::make_unique<std::byte[]>(kChunkBytes);
  std::byte* start = chunk.get();
  const std::lock_guard lock(g_chunksMutex);
  g_chunks->push_back(std::move(chunk));
  return start;
}
}  // namespace

void* AllocateNew(std::size_t size) {
  if (size > kLargest) return ::operator new(size);
  const std::size_t bytes = (ClassOf(size) + 1) * kGrain;
  ThreadLists& lists = t_lists;
  if (static_cast<std::size_t>(lists.end - lists.next) < bytes) {
    lists.next = NewChunk();
    lists.end = lists.next + kChunkBytes;
  }
  void* block = lists.next;
  lists.next += bytes;
  return block;
}

#endif

}  // namespace engine::block_pool::detail
