/*
 * Holds at most one block and its size, which _graphfreemem needs; take releases first, so a
 * refusal leaves the buffer empty.
 */
#include "graph_memory.h"

#include <graphics.h>

namespace plotshow::platform {

bool GraphBuffer::take(unsigned size)
{
    release();
    block_ = _graphgetmem(size);
    if (block_ == nullptr)
        return false;
    size_ = size;
    return true;
}

void GraphBuffer::release()
{
    if (block_ == nullptr)
        return;
    _graphfreemem(block_, size_);
    block_ = nullptr;
    size_ = 0;
}

} // namespace plotshow::platform
