/*
 * Checks bindings that transform or narrow another binding, and small lookups on collections. The
 * binding tests keep a stored variable next to the derived binding, write through one and read the
 * other, which shows on which side a conversion happens and that the derived one follows later
 * changes. The collection tests concentrate on indexes outside the range and on empty input.
 */
#include "VestrelCore/Extensions/BindingHelpers.h"
#include "VestrelCore/Extensions/CollectionHelpers.h"

#include <gtest/gtest.h>

#include <list>

namespace hvk {
namespace {

TEST(BindingHelpers, UppercasedReadsAndStoresUpperCase) {
    auto stored = Binding<std::string>::variable("ab");
    auto field = uppercased(stored);
    EXPECT_EQ(field.get(), "AB");
    EXPECT_EQ(stored.get(), "ab"); // reading does not write
    field.set("ch12");
    EXPECT_EQ(stored.get(), "CH12");
    // The sharp s becomes two letters, so upper-casing can lengthen the text. The literal is split
    // because the "e" after \x9F would otherwise be read as another hex digit.
    field.set("z\xC3\xBCrich stra\xC3\x9F"
              "e");
    EXPECT_EQ(stored.get(), "Z\xC3\x9CRICH STRASSE");
    EXPECT_EQ(uppercasedText("\xD0\xB6\xCE\xB1"), "\xD0\x96\xCE\x91"); // Cyrillic and Greek
}

TEST(BindingHelpers, MaxLengthCutsPastedText) {
    struct Case {
        std::string written;
        std::string stored;
    };
    // The limit counts characters and not bytes: the emoji takes four bytes but counts as one, so
    // "b" and "c" still fit within three.
    const std::vector<Case> cases = {{"abcde", "abc"},
                                     {"abc", "abc"},
                                     {"", ""},
                                     {"\xF0\x9F\x98\x80"
                                      "bcd",
                                      "\xF0\x9F\x98\x80"
                                      "bc"}};
    for (const auto& c : cases) {
        auto stored = Binding<std::string>::variable("x");
        // The cut happens on writing, before the value reaches the stored binding.
        maxLength(stored, 3).set(c.written);
        EXPECT_EQ(stored.get(), c.stored) << c.written;
    }
    auto stored = Binding<std::string>::variable("longer than three");
    EXPECT_EQ(maxLength(stored, 3).get(), "longer than three"); // reading is unchanged
}

TEST(BindingHelpers, IsPresentOfAnOptional) {
    auto selection = Binding<std::optional<int>>::variable(std::nullopt);
    auto shown = isPresent(selection);
    EXPECT_FALSE(shown.get());
    // There is no value to store for true, so the write leaves the selection empty. Writing false,
    // further down, is what clears it.
    shown.set(true);
    EXPECT_FALSE(selection.get().has_value());
    selection.set(5);
    EXPECT_TRUE(shown.get());
    shown.set(false);
    EXPECT_FALSE(selection.get().has_value());
}

TEST(BindingHelpers, IsEqualClearsOnlyItsOwnValue) {
    auto selection = Binding<std::optional<std::string>>::variable(std::string("B"));
    auto showsA = isEqual(selection, "A");
    EXPECT_FALSE(showsA.get());
    // B is selected, so dismissing A must not clear it. This matters when several such bindings
    // share one selection.
    showsA.set(false);
    EXPECT_EQ(selection.get(), "B");
    showsA.set(true);
    EXPECT_EQ(selection.get(), "B"); // writing true stores nothing

    selection.set(std::string("A"));
    EXPECT_TRUE(showsA.get());
    showsA.set(true);
    EXPECT_EQ(selection.get(), "A");
    showsA.set(false);
    EXPECT_EQ(selection.get(), std::nullopt);
    EXPECT_FALSE(showsA.get()); // no value is never equal
}

TEST(CollectionHelpers, SafeElement) {
    // The index is signed so that -1 can be passed and rejected; 3 is the first index past the
    // end.
    const std::vector<int> values = {10, 20, 30};
    struct Case {
        std::ptrdiff_t index;
        std::optional<int> element;
    };
    for (const auto& c : std::vector<Case>{{0, 10}, {2, 30}, {3, std::nullopt}, {-1, std::nullopt}})
        EXPECT_EQ(safeElement(values, c.index), c.element) << c.index;
    EXPECT_EQ(safeElement(std::vector<int>{}, 0), std::nullopt);
}

TEST(CollectionHelpers, IsOneOf) {
    EXPECT_TRUE(isOneOf(2, {1, 2, 3}));
    EXPECT_FALSE(isOneOf(4, {1, 2, 3}));
    // The type comes from the first argument, as the empty list has none to offer, and nothing is
    // a member of it.
    EXPECT_FALSE(isOneOf(std::string("a"), {}));
}

TEST(CollectionHelpers, ElementWithDefault) {
    const std::vector<std::string> texts = {"first", "second"};
    // Counts the calls, which proves that the default is made on demand: once for -1 and once for
    // 2, the index just past the end.
    int defaults = 0;
    auto makeDefault = [&] {
        ++defaults;
        return std::string("default");
    };
    EXPECT_EQ(element(texts, 0, makeDefault), "first");
    EXPECT_EQ(defaults, 0); // not called when the element exists
    EXPECT_EQ(element(texts, -1, makeDefault), "default");
    EXPECT_EQ(element(texts, 2, makeDefault), "default");
    EXPECT_EQ(defaults, 2);
}

TEST(CollectionHelpers, NonEmptyElementsKeepBlanks) {
    EXPECT_EQ(nonEmptyElements({"", " ", "word", ""}), (std::vector<std::string>{" ", "word"}));
    EXPECT_TRUE(nonEmptyElements({}).empty());
}

} // namespace
} // namespace hvk
