#include "BodyBlockPool.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include <sys/mman.h>
#include <unistd.h>

namespace hvk {
namespace {

constexpr std::size_t blockMiB = 1024 * 1024;

// The pages of [data, data + size) that are resident, whole pages inside the range only.
std::size_t residentPages(const std::uint8_t* data, std::size_t size) {
    const auto page = static_cast<std::uintptr_t>(::sysconf(_SC_PAGESIZE));
    const auto start = reinterpret_cast<std::uintptr_t>(data);
    const std::uintptr_t first = (start + page - 1) / page * page;
    const std::uintptr_t end = (start + size) / page * page;
    std::vector<unsigned char> pages((end - first) / page);
    if (::mincore(reinterpret_cast<void*>(first), end - first, pages.data()) != 0)
        return SIZE_MAX;
    std::size_t resident = 0;
    for (auto flags : pages)
        resident += flags & 1;
    return resident;
}

// A block given back is taken again with its room and storage, empty, and without the pages its
// answer wrote: a kept block costs no memory until it is written again.
TEST(BodyBlockPool, AGivenBlockComesBackEmptyWithItsWrittenPagesGivenBack) {
    BodyBlockPool pool(2);
    Data block(8 * blockMiB, 0xab);
    const auto* storage = block.data();
    ASSERT_GT(residentPages(storage, block.capacity()), 0u);
    pool.give(std::move(block));
    ASSERT_EQ(pool.kept(), 1u);

    Data again = pool.take(4 * blockMiB);
    EXPECT_EQ(pool.kept(), 0u);
    EXPECT_EQ(again.data(), storage);
    EXPECT_TRUE(again.empty());
    EXPECT_GE(again.capacity(), 8 * blockMiB);
    EXPECT_EQ(residentPages(again.data(), again.capacity()), 0u);
}

// The smallest kept block that fits is taken; none when none fits; a full pool frees what it is
// given, and a block without room is not kept.
TEST(BodyBlockPool, TakesTheSmallestBlockThatFitsAndKeepsNoMoreThanItsMost) {
    BodyBlockPool pool(2);
    Data large, small, third;
    large.reserve(6 * blockMiB);
    small.reserve(3 * blockMiB);
    third.reserve(3 * blockMiB);
    const auto* smallStorage = small.data();
    pool.give(Data());
    EXPECT_EQ(pool.kept(), 0u);
    pool.give(std::move(large));
    pool.give(std::move(small));
    pool.give(std::move(third));
    EXPECT_EQ(pool.kept(), 2u);

    EXPECT_EQ(pool.take(7 * blockMiB).capacity(), 0u);
    Data fits = pool.take(2 * blockMiB);
    EXPECT_EQ(fits.data(), smallStorage);
    EXPECT_GE(pool.take(2 * blockMiB).capacity(), 6 * blockMiB);
    EXPECT_EQ(pool.kept(), 0u);
}

} // namespace
} // namespace hvk
