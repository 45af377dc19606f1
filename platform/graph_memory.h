// The graphics buffer that initgraph takes and closegraph gives back
// through _graphgetmem and _graphfreemem, which a program may replace with
// its own.
#pragma once

namespace plotshow::platform {

// setgraphbufsize's size until a program changes it.
inline constexpr unsigned default_graph_buffer_size = 4096;

// Holds one block from _graphgetmem and gives it back when released or
// destroyed.
class GraphBuffer {
public:
    GraphBuffer() = default;
    ~GraphBuffer() { release(); }
    GraphBuffer(const GraphBuffer&) = delete;
    GraphBuffer& operator=(const GraphBuffer&) = delete;

    // Takes size bytes (after releasing any block held); false when the
    // allocator gives none.
    bool take(unsigned size);
    void release();

private:
    void* block_ = nullptr;
    unsigned size_ = 0;
};

} // namespace plotshow::platform
