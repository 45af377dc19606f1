// The one allocation function of the library, with its test hook.
#include "memory.h"

#include <cstdint>
#include <new>

#include "window.h"

namespace plotshow::chart {

// The limit belongs to the calling thread's session, so a test that makes
// one session's allocations fail leaves every other session alone.
void fail_allocation_after(int successes) { chart_state().allocations_left = successes < 0 ? 0 : successes; }

void allow_all_allocations() { chart_state().allocations_left = -1; }

namespace detail {

void* obtain_storage(std::size_t count, std::size_t size)
{
    int& allocations_left = chart_state().allocations_left;
    if (allocations_left == 0)
        return nullptr;
    if (allocations_left > 0)
        --allocations_left;
    if (size != 0 && count > SIZE_MAX / size)
        return nullptr;
    // An empty request still gets a distinct block, so null always means
    // that the memory could not be obtained.
    // The C++ heap, as for every other allocation of the library, so a
    // test that makes the heap fail reaches these buffers too.
    const std::size_t bytes = count * size;
    return ::operator new(bytes == 0 ? 1 : bytes, std::nothrow);
}

void release_storage(void* storage) noexcept { ::operator delete(storage); }

} // namespace detail
} // namespace plotshow::chart
