// What a row of a long list holds, counted by the allocator: a part of a row weighs no more than
// another that shows as much, and what the list puts around its rows copies nothing the rows
// already hold.
#include "ValueModel.h"
#include "ui/EventDispatcher.h"
#include "ui/TestHost.h"
#include "ui/Views.h"

#include <gtest/gtest.h>

#include <malloc.h>

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define HVK_ROW_WEIGHT_ASAN 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define HVK_ROW_WEIGHT_ASAN 1
#endif
#ifdef HVK_ROW_WEIGHT_ASAN
#include <sanitizer/allocator_interface.h>
#endif

namespace hvk {
namespace {

/// Bytes the program holds on the heap now.
long long heapBytes() {
#ifdef HVK_ROW_WEIGHT_ASAN
    return static_cast<long long>(__sanitizer_get_current_allocated_bytes());
#else
    const auto info = mallinfo2();
    return static_cast<long long>(info.uordblks + info.hblkhd);
#endif
}

/// Bytes that `count` views made by `make` hold, each.
long long bytesPerView(const std::function<AnyView()>& make, int count = 200) {
    std::vector<AnyView> views;
    views.reserve(static_cast<std::size_t>(count));
    const auto before = heapBytes();
    for (int i = 0; i < count; ++i)
        views.push_back(make());
    return (heapBytes() - before) / count;
}

using RowLook = std::function<AnyView(AnyView)>;

// A row as long lists make them: a composite, so that its build is kept and its elements shared.
struct WeighedRow {
    int index = 0;
    const RowLook* look = nullptr;
    AnyView body() const { return (*look)(HStack({Text("row " + std::to_string(index)), Spacer()})); }
    bool operator==(const WeighedRow& other) const { return index == other.index && look == other.look; }
};

struct WeighedList {
    int rows = 0;
    const RowLook* rowLook = nullptr;
    const RowLook* sectionLook = nullptr;
    AnyView body() const {
        std::vector<int> indices;
        for (int i = 0; i < rows; ++i)
            indices.push_back(i);
        auto section = Section({ForEach(
            indices, [](int i) { return i; },
            [look = rowLook](int i) {
                return WeighedRow{i, look};
            })});
        return List({(*sectionLook)(section)});
    }
};

/// Heap bytes one more row of the list holds while it is shown: the list at two lengths, the
/// difference over the rows between them (what the screen costs whatever its length drops out).
long long bytesPerRow(const RowLook& rowLook, const RowLook& sectionLook) {
    auto shown = [&](int rows) {
        const auto before = heapBytes();
        TestHost host(WeighedList{rows, &rowLook, &sectionLook});
        host.runUntilIdle();
        EXPECT_NE(firstElement(host.tree(),
                               [&](const Element& e) { return e.text == "row " + std::to_string(rows - 1); }),
                  nullptr);
        return heapBytes() - before;
    };
    const auto small = shown(100), large = shown(300);
    return (large - small) / 200;
}

AnyView asItIs(AnyView view) {
    return view;
}

// An attribute set on a row's element, of a key the list takes over onto the row or of one it
// leaves where it is: the same modifier and texts of the same length.
RowLook withAttribute(std::string key) {
    return [key](AnyView view) {
        return view.transformElements([key](Element& e) { e.setAttribute(key, "hidden"); });
    };
}

TEST(UiRowWeight, APartOfARowWeighsNoMoreThanAnotherThatShowsAsMuch) {
    // Each case: what is weighed, against what shows as much and holds the least it can.
    struct Case {
        const char* what;
        std::function<long long()> weighed, against;
        long long slack; // per view or row: what may differ besides the fault (hash tables growing apart)
    };
    const RowLook plain = asItIs, rowKey = withAttribute("rowSeparator"),
                  otherKey = withAttribute("someKeyOfRow");
    const RowLook sectionBackground = [](AnyView section) {
        return section.listRowBackground(Color::rgba(0.9, 0.9, 0.9));
    };
    const Case cases[] = {
        {"a spacer without a length, against a divider", [] { return bytesPerView([] { return Spacer(); }); },
         [] { return bytesPerView([] { return Divider(); }); }, 0},
        {"a row key the list moves onto its row, against a key it leaves on the element",
         [&] { return bytesPerRow(rowKey, plain); }, [&] { return bytesPerRow(otherKey, plain); }, 16},
        {"a section's row background, against no background",
         [&] { return bytesPerRow(plain, sectionBackground); }, [&] { return bytesPerRow(plain, plain); },
         16},
    };
    for (const auto& c : cases) {
        const auto weighed = c.weighed(), against = c.against();
        EXPECT_LE(weighed, against + c.slack) << c.what << ": " << weighed << " bytes against " << against;
    }
}

TEST(UiRowWeight, ARowHoldsNoMoreThanItsPartsNeed) {
#ifndef HVK_ROW_WEIGHT_ASAN
    GTEST_SKIP() << "bytes as asked for are counted by the address sanitizer's allocator only";
#else
    // A row of a text and a spacer: its four elements (the row, the stack, the text, the spacer)
    // as the tree and the kept builds hold them, its views and its records. An element's small
    // fields each taking a word, and its lists and attributes two pointers each, made it 3,229
    // bytes; its extras and drawing two pointers each still, 2,965; a view node's prototype held
    // by two pointers and its kind and alignment a word each, and a kept build's rare steps a whole
    // vector, 2,885. Two looks put on the row: each modifier kept a pair of environments of its
    // own beside the one the runtime keeps for it, 3,432. An attribute set on the row by a modifier:
    // the modifier's function copied into a closure of its own, 3,061.
    struct Case {
        const char* what;
        RowLook look;
        long long most;
    };
    const Case cases[] = {
        {"a text and a spacer", asItIs, 2848},
        {"with a colour and a line limit",
         [](AnyView view) { return view.foregroundColor(Color::rgba(0.2, 0.2, 0.2)).lineLimit(2); }, 3384},
        {"with an attribute set on it", withAttribute("someKeyOfRow"), 3045},
    };
    const RowLook plain = asItIs;
    for (const auto& c : cases)
        EXPECT_LE(bytesPerRow(c.look, plain), c.most) << c.what;
#endif
}

TEST(UiRowWeight, TheWholeScreenSentToAPageIsNotKeptBesideTheFrame) {
    const RowLook plain = asItIs;
    TestHost host(WeighedList{300, &plain, &plain});
    host.runUntilIdle();
    EventDispatcher dispatcher(host.viewHost());
    dispatcher.revision(); // the frame, drawn before the count begins
    const auto before = heapBytes();
    std::size_t sent = 0;
    for (int page = 0; page < 2; ++page) {
        const auto message = dispatcher.renderMessage();
        EXPECT_NE(message.find("row 299"), std::string::npos) << "page " << page;
        sent = message.size();
    }
    ASSERT_GT(sent, 10000u);
    EXPECT_LT(heapBytes() - before, static_cast<long long>(sent / 10))
        << "the message is the frame's markup again, " << sent << " bytes";
}

/// A long list under a line that shows a count: each new count is a screen that differs a little.
struct CountedList {
    std::shared_ptr<fixtures::ValueModel<int>> count;
    int rows = 0;
    AnyView body(ViewContext& cx) const {
        static const RowLook plain = asItIs;
        cx.observedObject(count);
        std::vector<int> indices;
        for (int i = 0; i < rows; ++i)
            indices.push_back(i);
        return VStack(
            {Text("count " + std::to_string(count->value.get())), List({Section({ForEach(
                                                                      indices, [](int i) { return i; },
                                                                      [](int i) {
                                                                          return WeighedRow{i, &plain};
                                                                      })})})});
    }
};

TEST(UiRowWeight, TheScreenBeforeIsNotKeptOnceItsPatchIsOut) {
    auto count = fixtures::makeModel(0);
    TestHost host(CountedList{count, 300});
    host.runUntilIdle();
    const auto before = heapBytes();
    EventDispatcher dispatcher(host.viewHost());
    dispatcher.revision();
    host.runUntilIdle();
    const auto oneFrame = heapBytes() - before;
    ASSERT_GT(oneFrame, 10000);
    for (int i = 1; i <= 4; ++i) {
        count->value = i;
        host.runUntilIdle();
        const auto patch = dispatcher.patchMessage();
        ASSERT_TRUE(patch);
        EXPECT_NE(patch->find("count " + std::to_string(i)), std::string::npos);
        host.runUntilIdle();
    }
    // The frame shown and the buffers the next one draws into, not the frame before as well.
    const auto held = heapBytes() - before;
    EXPECT_LT(held, 2 * oneFrame) << "one frame " << oneFrame << " bytes";
}

TEST(UiRowWeight, LookingForAnAttributeThatIsNotThereCopiesNoAttributes) {
    Element original;
    original.setAttribute("rowBackground", "backgroundSurface");
    original.setAttribute("accessibilityElement", "combine");
    Element copy = original;
    const auto before = heapBytes();
    EXPECT_EQ(copy.attributes.find("rowInsets"), copy.attributes.end());
    EXPECT_EQ(heapBytes() - before, 0) << "the copy's attributes stay shared";
    // One that is there is the copy's own to change: the original keeps its value.
    auto found = copy.attributes.find("rowBackground");
    ASSERT_NE(found, copy.attributes.end());
    found->second = "backgroundWarning";
    EXPECT_EQ(*copy.attribute("rowBackground"), "backgroundWarning");
    EXPECT_EQ(*original.attribute("rowBackground"), "backgroundSurface");
}

} // namespace
} // namespace hvk
