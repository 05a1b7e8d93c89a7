#include "host/simsharedmemory.h"

#include <gtest/gtest.h>

#include <boost/interprocess/exceptions.hpp>

namespace quorrel {

TEST(SimSharedMemory, GeometryOfAnEightHundredByFourEightyPanel) {
    const SimSharedMemoryGeometry geometry(800, 480, 0);
    EXPECT_EQ(geometry.frameBytes, 1536016u);
    EXPECT_EQ(geometry.buttonBytes, 16u);
    EXPECT_EQ(geometry.total, 3072088u);
    EXPECT_EQ(geometry.frame1, 40u + 1536016u);
}

TEST(SimSharedMemory, CreatedObjectIsLaidOutAndRemovedWithItsOwner) {
    const std::string name = "SimSharedMemoryTest" + std::to_string(::getpid());
    const SimButtonRect buttons[] = {{10, 20, 30, 40, 0}};
    {
        auto memory = SimSharedMemory::create(name, 800, 480, buttons);
        const SimSharedMemoryHeader& header = memory->header();
        EXPECT_EQ(header.frame0Position, 24);
        EXPECT_EQ(header.frame1Position, 1536032);
        EXPECT_EQ(header.buttonsPosition, 8 + 2 * 1536016);
        EXPECT_EQ(header.lock, 0u);
        auto peer = SimSharedMemory::open(name);
        const ImageHeader frame = peer->frame(1).header();
        EXPECT_EQ(frame.width, 800);
        EXPECT_EQ(frame.height, 480);
        EXPECT_EQ(frame.stride, 3200);
        EXPECT_EQ(frame.bitsPerPixel, 32);
        ASSERT_EQ(peer->buttons().size(), 1u);
        EXPECT_EQ(peer->buttons()[0].height, 40);
        EXPECT_THROW(SimSharedMemory::create(name, 8, 8, {}), boost::interprocess::interprocess_exception);
    }
    EXPECT_THROW(SimSharedMemory::open(name), boost::interprocess::interprocess_exception);
}

TEST(SimSharedMemory, PositionsPointingOutsideTheMappingAreRefused) {
    const std::string name = "SimSharedMemoryBad" + std::to_string(::getpid());
    auto memory = SimSharedMemory::create(name, 16, 16, {});
    memory->header().frame1Position = 1 << 30;
    EXPECT_ANY_THROW(memory->frame(1));
    memory->header().frame0Position = 1;  // no target
    EXPECT_ANY_THROW(memory->frame(0));
}

TEST(SimSharedMemory, LockIsAWordSwappedBetweenZeroAndOne) {
    const std::string name = "SimSharedMemoryLock" + std::to_string(::getpid());
    auto memory = SimSharedMemory::create(name, 4, 4, {});
    {
        SimSharedMemoryLock lock(*memory);
        EXPECT_EQ(memory->header().lock, 1u);
    }
    EXPECT_EQ(memory->header().lock, 0u);
}

}  // namespace quorrel
