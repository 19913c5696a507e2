/*
 * Checks that OptionalBox behaves like an optional while keeping its value outside itself, behind
 * a single pointer. One test walks through filling, replacing and clearing, the other through
 * copying and moving.
 */
#include "VestrelCore/Models/OptionalBox.h"

#include <gtest/gtest.h>

#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace hvk {
namespace {

struct Record {
    std::string name;
    std::vector<int> values;
};

using Box = OptionalBox<Record>;

static_assert(std::is_nothrow_move_constructible_v<Box> && std::is_nothrow_move_assignable_v<Box>);
// Leaves no room for a separate flag, so emptiness has to be expressed by the pointer itself.
static_assert(sizeof(Box) == sizeof(void*));

TEST(OptionalBox, ReadsAsAnOptional) {
    Box box;
    EXPECT_FALSE(box.has_value());
    EXPECT_FALSE(box);
    EXPECT_TRUE(box == std::nullopt);

    Record& made = box.emplace();
    made.name = "first";
    ASSERT_TRUE(box);
    EXPECT_EQ(&*box, &made);
    EXPECT_EQ(box->name, "first");
    EXPECT_TRUE(box != std::nullopt);

    box.emplace(Record{"second", {2}}); // replaces the value
    EXPECT_EQ(box->name, "second");
    EXPECT_EQ(box->values, std::vector<int>{2});

    box = std::nullopt;
    EXPECT_FALSE(box.has_value());
    box = Record{"third", {}};
    EXPECT_EQ(box->name, "third");
    box.reset();
    EXPECT_FALSE(box);
}

// Copies own their value: changing or clearing one leaves the other as it was.
TEST(OptionalBox, CopiesDeeplyAndMovesTheValue) {
    Box original(Record{"kept", {1, 2}});
    Box copy(original);
    copy->name = "changed";
    EXPECT_EQ(original->name, "kept");

    Box assigned;
    assigned = original;
    original->values.push_back(3);
    EXPECT_EQ(assigned->values, (std::vector<int>{1, 2}));

    assigned = Box(); // an empty copy clears
    EXPECT_FALSE(assigned);
    // Self-assignment through a reference: the value must survive, not be cleared before it is
    // copied.
    const Box& self = original;
    original = self;
    EXPECT_EQ(original->name, "kept");

    // Moves hand over the stored object instead of moving its contents, so its address stays the
    // same through construction and assignment, and references to it stay valid.
    const Record* address = &*original;
    Box moved(std::move(original));
    EXPECT_EQ(&*moved, address);
    Box target(Record{"replaced", {}});
    target = std::move(moved);
    EXPECT_EQ(&*target, address);
    EXPECT_EQ(target->values, (std::vector<int>{1, 2, 3}));
}

} // namespace
} // namespace hvk
