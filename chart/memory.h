// Working memory of the plots that need it. Every such buffer comes from
// one allocation function, so tests can make any one of them fail and each
// failure path has exactly one place where it starts.
#pragma once

#include <cstddef>
#include <memory>
#include <type_traits>

namespace plotshow::chart {

namespace detail {
void* obtain_storage(std::size_t count, std::size_t size); // count * size bytes, or null
void release_storage(void* storage) noexcept;
} // namespace detail

struct StorageRelease {
    void operator()(void* storage) const noexcept { detail::release_storage(storage); }
};

// An owning array from obtain_storage; its elements start unset.
template <typename T>
using WorkingArray = std::unique_ptr<T[], StorageRelease>;

// count elements of T, or null when the memory cannot be obtained.
template <typename T>
WorkingArray<T> allocate_array(std::size_t count)
{
    static_assert(std::is_trivially_default_constructible_v<T> && std::is_trivially_destructible_v<T>,
                  "working arrays hold plain numbers and records");
    return WorkingArray<T>(static_cast<T*>(detail::obtain_storage(count, sizeof(T))));
}

inline WorkingArray<double> allocate_doubles(std::size_t count) { return allocate_array<double>(count); }

// Tests: the next `successes` allocations succeed, every later one fails,
// until allow_all_allocations.
void fail_allocation_after(int successes);
void allow_all_allocations();

} // namespace plotshow::chart
