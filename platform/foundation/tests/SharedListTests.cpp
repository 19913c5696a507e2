#include "foundation/SharedList.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace hvk {
namespace {

TEST(SharedList, CopiesShareUntilOneIsEdited) {
    SharedList<std::string> list(std::vector<std::string>{"a", "b"});
    const auto copy = list;
    EXPECT_EQ(copy.items().data(), list.items().data()) << "a copy shares the elements";
    list.edit()[0] = "changed";
    EXPECT_EQ(copy[0], "a") << "the edit went to the edited copy only";
    EXPECT_EQ(list[0], "changed");
    // Alone, an edit is made in place.
    const auto* alone = list.items().data();
    list.edit()[1] = "B";
    EXPECT_EQ(list.items().data(), alone) << "an edit of a list no one shares copied it";
    EXPECT_EQ(list[1], "B");
    EXPECT_EQ(copy[1], "b");
    // An empty list edited is a list of its own.
    SharedList<std::string> empty;
    const auto other = empty;
    empty.edit().push_back("x");
    EXPECT_TRUE(other.empty());
    EXPECT_EQ(empty.size(), 1u);
}

TEST(SharedList, EqualityIsByTheElements) {
    const SharedList<std::string> a(std::vector<std::string>{"a", "b"});
    const SharedList<std::string> same(std::vector<std::string>{"a", "b"});
    const SharedList<std::string> other(std::vector<std::string>{"a"});
    EXPECT_EQ(a, same);
    EXPECT_EQ(a, a);
    EXPECT_FALSE(a == other);
    EXPECT_EQ(SharedList<std::string>(), SharedList<std::string>(std::vector<std::string>{}));
    EXPECT_FALSE(SharedList<std::string>() == other);
}

// An element handed out stays as it was, and alive, after the list is edited or let go.
TEST(SharedList, AnElementSharedOutlivesItsListAndItsEdits) {
    auto list = std::make_unique<SharedList<std::string>>(std::vector<std::string>{"first", "second"});
    const auto second = list->share((*list)[1]);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second.get(), &(*list)[1]) << "the element itself, no copy";
    list->edit()[1] = "edited";
    EXPECT_EQ(*second, "second") << "an edit while an element is shared copies the list first";
    EXPECT_EQ((*list)[1], "edited");
    list.reset();
    EXPECT_EQ(*second, "second"); // under the address sanitizer a freed element fails here

    const SharedList<std::string> other(std::vector<std::string>{"x"});
    const std::string outside = "x";
    EXPECT_EQ(other.share(outside), nullptr) << "an equal string that does not stand in the list";
    EXPECT_EQ(SharedList<std::string>().share(outside), nullptr);
}

} // namespace
} // namespace hvk
