// An answer's body as it arrives: what it holds survives every move between a vector and pages of
// its own, and is handed on as exactly its bytes.
#include "ResponseBody.h"

#include <gtest/gtest.h>

#include <numeric>

namespace hvk::detail {
namespace {

constexpr std::size_t KiB = 1024;

Data pattern(std::size_t length, std::uint8_t seed) {
    Data bytes(length);
    std::iota(bytes.begin(), bytes.end(), seed);
    return bytes;
}

TEST(ResponseBody, KeepsItsBytesThroughEveryMoveAndHandsOnExactlyThem) {
    struct Move {
        std::size_t room;
        bool mapped;
        std::size_t appended; // after the move
    };
    struct Row {
        const char* name;
        std::vector<Move> moves;
    } rows[] = {
        {"a vector only", {{16 * KiB, false, 10 * KiB}, {32 * KiB, false, 20 * KiB}}},
        {"into pages of its own", {{16 * KiB, false, 16 * KiB}, {4096 * KiB, true, 3000 * KiB + 5}}},
        // A piece and a byte: the last piece handed on is a short one.
        {"handed on in pieces", {{1 * KiB, true, ResponseBody::handOverPiece + 1}}},
        {"from pages back to a vector", {{256 * KiB, true, 100 * KiB}, {200 * KiB, false, 100 * KiB}}},
        {"between mappings", {{64 * KiB, true, 60 * KiB}, {1024 * KiB, true, 500 * KiB}}},
        {"nothing written", {{64 * KiB, true, 0}}},
    };
    for (const auto& row : rows) {
        ResponseBody body;
        Data expected;
        std::uint8_t seed = 1;
        for (const auto& move : row.moves) {
            ASSERT_TRUE(body.grow(move.room, move.mapped)) << row.name;
            EXPECT_EQ(body.isMapped(), move.mapped) << row.name;
            EXPECT_GE(body.capacity(), std::max(move.room, expected.size())) << row.name;
            const Data more = pattern(move.appended, seed++);
            // In two parts, as a transfer delivers it.
            body.append(more.data(), more.size() / 2);
            body.append(more.data() + more.size() / 2, more.size() - more.size() / 2);
            expected.insert(expected.end(), more.begin(), more.end());
            EXPECT_EQ(body.size(), expected.size()) << row.name;
        }
        const Data taken = body.take();
        EXPECT_EQ(taken, expected) << row.name;
        if (row.moves.back().mapped)
            EXPECT_EQ(taken.capacity(), expected.size()) << row.name << ": handed on with room to spare";
        EXPECT_TRUE(body.empty()) << row.name;
        EXPECT_FALSE(body.isMapped()) << row.name;
        EXPECT_EQ(body.capacity(), 0u) << row.name;
    }
}

// A new transfer of the same task starts empty in the room the last one left.
TEST(ResponseBody, ClearedItKeepsItsRoomAndTakesNewBytes) {
    for (const bool mapped : {false, true}) {
        ResponseBody body;
        ASSERT_TRUE(body.grow(128 * KiB, mapped));
        const Data first = pattern(100 * KiB, 7), second = pattern(3 * KiB, 9);
        body.append(first.data(), first.size());
        const std::size_t room = body.capacity();
        body.clear();
        EXPECT_TRUE(body.empty()) << mapped;
        EXPECT_EQ(body.capacity(), room) << mapped;
        body.append(second.data(), second.size());
        EXPECT_EQ(body.take(), second) << mapped;
    }
}

} // namespace
} // namespace hvk::detail
