// The parts of an element that copies share: a change to one copy never shows in another; its
// handlers read as the functions they hold; design-token colours compare by name however they
// were made.
#include "ui/Element.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <utility>

namespace hvk {
namespace {

TEST(UiSharedOptional, CopiesShareUntilOneChanges) {
    Element original;
    original.frame = FrameSpec{.width = 10.0};
    original.font = Font::body;
    Element copy = original;
    EXPECT_EQ(&*std::as_const(copy).frame, &*std::as_const(original).frame);

    copy.frame->width = 20.0;
    copy.font.reset();
    EXPECT_EQ(original.frame->width, 10.0);
    EXPECT_EQ(copy.frame->width, 20.0);
    ASSERT_TRUE(original.font.has_value());
    EXPECT_FALSE(copy.font.has_value());
    EXPECT_NE(copy.frame, original.frame);
    copy.frame->width = 10.0;
    EXPECT_EQ(copy.frame, original.frame); // equal values, each its own

    // Alone with its value, a change is made in place; assigned to itself or moved, it keeps it;
    // copies that go free only their share (the sanitizers see a value freed twice or too early).
    SharedOptional<FrameSpec> alone = FrameSpec{.width = 1.0};
    const auto* place = &*std::as_const(alone);
    alone->width = 2.0;
    EXPECT_EQ(&*std::as_const(alone), place);
    const auto& same = alone;
    alone = same;
    EXPECT_EQ(alone->width, 2.0);
    SharedOptional<FrameSpec> moved = std::move(alone);
    EXPECT_FALSE(alone.has_value()); // NOLINT: what a move leaves is part of the contract
    {
        auto first = moved, second = first;
        second.reset();
        first = SharedOptional<FrameSpec>();
        second.emplace(FrameSpec{.width = 3.0});
        EXPECT_EQ(second->width, 3.0);
    }
    EXPECT_EQ(&*std::as_const(moved), place);
    EXPECT_EQ(moved->width, 2.0);
}

// The rare parts: read from an element that has none, they are empty and the element stays
// without them; copies share them until one is changed.
TEST(UiElementExtras, CopiesShareThemUntilOneChangesThem) {
    Element plain;
    EXPECT_EQ(plain.extras().placeholder, "");
    EXPECT_TRUE(plain.extras().options.empty());
    EXPECT_EQ(plain.extrasStorage, nullptr);

    Element field;
    field.changeExtras().placeholder = "IBAN";
    field.changeExtras().value = "CH93";
    Element copy = field;
    EXPECT_EQ(copy.extrasStorage, field.extrasStorage);

    copy.changeExtras().value = "CH94";
    EXPECT_EQ(field.extras().value, "CH93");
    EXPECT_EQ(copy.extras().value, "CH94");
    EXPECT_EQ(copy.extras().placeholder, "IBAN");
    EXPECT_NE(copy.extrasStorage, field.extrasStorage);
    EXPECT_FALSE(copy.extras() == field.extras());

    // Alone with its parts, an element changes them in place.
    const auto* own = copy.extrasStorage.get();
    copy.changeExtras().value = "CH93";
    EXPECT_EQ(copy.extrasStorage.get(), own);
    EXPECT_TRUE(copy.extras() == field.extras()); // equal values, each its own
}

// A handler reads as the function it holds: unset (also when set to an empty function) it is
// false and a call throws; a copy calls a function of its own, with the state it had.
TEST(UiElementHandler, ReadsAsTheFunctionItHolds) {
    ElementHandler<int(int)> unset;
    EXPECT_FALSE(unset);
    EXPECT_TRUE(unset == nullptr);
    EXPECT_THROW(unset(1), std::bad_function_call);
    unset = std::function<int(int)>();
    EXPECT_FALSE(unset);

    int calls = 0;
    ElementHandler<int(int)> counting = [&calls, offset = 10](int x) mutable {
        ++calls;
        return x + offset++;
    };
    ASSERT_TRUE(counting);
    EXPECT_EQ(counting(1), 11);
    auto copy = counting;
    EXPECT_EQ(copy(1), 12);
    EXPECT_EQ(copy(1), 13);
    EXPECT_EQ(counting(1), 12); // its own offset went on only once
    EXPECT_EQ(calls, 4);

    std::function<int(int)> handed = copy;
    EXPECT_EQ(handed(0), 13);
    counting = nullptr;
    EXPECT_FALSE(counting);
    EXPECT_TRUE(copy);
}

TEST(UiSharedOptional, ReadsAsTheOptionalItStandsFor) {
    SharedOptional<Color> none;
    EXPECT_EQ(none, std::nullopt);
    EXPECT_EQ(none.value_or(Color::red), Color::red);
    EXPECT_THROW((void)none.value(), std::bad_optional_access);
    std::optional<Color> asOptional = none;
    EXPECT_FALSE(asOptional);

    SharedOptional<Color> set = std::optional<Color>(Color::blue);
    EXPECT_EQ(set, Color::blue);
    asOptional = set;
    EXPECT_EQ(asOptional, Color::blue);
    EXPECT_EQ(none, std::optional<Color>());
    EXPECT_EQ(std::optional<Color>(), none);
    EXPECT_NE(none, std::optional<Color>(Color::blue));
    EXPECT_EQ(set, std::optional<Color>(Color::blue));
    EXPECT_NE(std::optional<Color>(), set);
    set.emplace(Color::green);
    EXPECT_EQ(*set, Color::green);
}

TEST(UiColor, NamedColoursCompareByName) {
    const std::string made = std::string("brand-") + "primary";
    EXPECT_EQ(Color::named(made), Color::named("brand-primary"));
    EXPECT_EQ(Color::named(made).token(), "brand-primary");
    EXPECT_NE(Color::named("brand-primary"), Color::named("brand-secondary"));
    EXPECT_NE(Color::named("brand-primary"), Color::named("brand-primary").opacity(0.5));
    EXPECT_TRUE(Color::named("brand-primary").isNamed());
    EXPECT_FALSE(Color::rgba(1, 0, 0).isNamed());
    EXPECT_EQ(Color::rgba(1, 0, 0).token(), "");
    EXPECT_FALSE(Color::named("").isNamed());
}

} // namespace
} // namespace hvk
