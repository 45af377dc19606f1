// A program's own _graphgetmem and _graphfreemem replace the library's
// when it links with the static library: initgraph takes the graphics
// buffer through them, in the size setgraphbufsize set, and closegraph
// gives it back; a refusal fails initgraph with grNoLoadMem.
#include <graphics.h>

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>

#include "test_support.h"

namespace {

struct Calls {
    int taken = 0;
    int given_back = 0;
    unsigned last_size = 0;
    void* last_block = nullptr;
    void* given_back_block = nullptr;
    unsigned given_back_size = 0;
    bool refuse = false;
};
Calls calls;
std::array<unsigned char, 1 << 16> arena{};

} // namespace

extern "C" void* _graphgetmem(unsigned size)
{
    ++calls.taken;
    calls.last_size = size;
    calls.last_block = calls.refuse || size > arena.size() ? nullptr : arena.data();
    return calls.last_block;
}

extern "C" void _graphfreemem(void* ptr, unsigned size)
{
    ++calls.given_back;
    calls.given_back_block = ptr;
    calls.given_back_size = size;
}

TEST(GraphMemory, TheProgramsAllocatorTakesAndGivesBackTheBuffer)
{
    calls = Calls{};
    setgraphbufsize(10000);
    {
        plotshow::testing::GraphicsSession session;
        EXPECT_EQ(graphresult(), grOk);
        EXPECT_EQ(calls.taken, 1);
        EXPECT_EQ(calls.last_size, 10000U);
        EXPECT_EQ(calls.given_back, 0);
    }
    EXPECT_EQ(calls.given_back, 1);
    EXPECT_EQ(calls.given_back_block, arena.data());
    EXPECT_EQ(calls.given_back_size, 10000U);
    closegraph();
    EXPECT_EQ(calls.given_back, 1) << "given back once";
}

TEST(GraphMemory, ARefusedBufferFailsInitGraph)
{
    calls = Calls{};
    calls.refuse = true;
    setenv("GRAPHICS_DEVICE", "null", 1);
    int driver = VGA;
    int mode = VGAHI;
    initgraph(&driver, &mode, "");
    EXPECT_EQ(driver, grNoLoadMem);
    EXPECT_EQ(graphresult(), grNoLoadMem);
    putpixel(1, 1, 1);
    EXPECT_EQ(graphresult(), grNoInitGraph) << "nothing is open";
    closegraph();
    EXPECT_EQ(calls.given_back, 0) << "nothing to give back";
}
