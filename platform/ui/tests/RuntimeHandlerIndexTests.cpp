// The index from element ids to handlers: the last element with an id answers, lists a render
// reused are taken over instead of walked, and what changed or went is found anew or not at all.
#include "RuntimeHandlerIndex.h"
#include "ValueModel.h"
#include "dispatch/ImmediateScheduler.h"
#include "ui/TestHost.h"
#include "ui/ViewHost.h"
#include "ui/Views.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace hvk {
namespace {

using detail::HandlerIndex;

/// An element with a tap handler that writes `tag` into `log`.
Element tappableElement(std::string id, std::string tag, std::shared_ptr<std::vector<std::string>> log) {
    Element e;
    e.id = std::move(id);
    e.on().tap = [tag = std::move(tag), log] { log->push_back(tag); };
    return e;
}

Element plainElement(std::string id) {
    Element e;
    e.id = std::move(id);
    return e;
}

std::string tapVia(const HandlerIndex& index, const std::string& id,
                   const std::shared_ptr<std::vector<std::string>>& log) {
    auto handlers = index.find(id);
    if (!handlers)
        return "none";
    handlers->tap();
    return log->back();
}

TEST(HandlerIndexTest, TheLastElementWithAnIdInTreeOrderAnswers) {
    auto log = std::make_shared<std::vector<std::string>>();
    Element inner = plainElement("inner");
    inner.backgrounds = std::vector<Element>{tappableElement("a", "a in a background", log)};
    inner.children = std::vector<Element>{tappableElement("a", "a as a child", log),
                                          tappableElement("b", "b as a child", log)};
    inner.overlays = std::vector<Element>{tappableElement("b", "b in an overlay", log)};
    Element root = plainElement("root");
    root.children = std::vector<Element>{tappableElement("c", "c before", log), inner, plainElement("c")};

    HandlerIndex index;
    index.rebuild(root);
    EXPECT_EQ(tapVia(index, "a", log), "a as a child");
    EXPECT_EQ(tapVia(index, "b", log), "b in an overlay");
    EXPECT_EQ(tapVia(index, "c", log), "c before") << "an element without handlers takes nothing over";
    EXPECT_EQ(tapVia(index, "inner", log), "none");
    EXPECT_EQ(tapVia(index, "nowhere", log), "none");
    EXPECT_EQ(index.visitedCount(), 8u);
}

TEST(HandlerIndexTest, AListHeldElsewhereIsTakenOverAndAChangedOneWalkedAgain) {
    auto log = std::make_shared<std::vector<std::string>>();
    auto rows = [&](int n, const std::string& tag) {
        std::vector<Element> out;
        for (int i = 0; i < n; ++i) {
            Element row = tappableElement("row" + std::to_string(i), tag + std::to_string(i), log);
            row.children = std::vector<Element>{plainElement("label" + std::to_string(i))};
            out.push_back(std::move(row));
        }
        return out;
    };
    Element list = plainElement("list");
    list.children = rows(50, "first ");
    const Element kept = list; // what a build cache keeps: the same list, shared

    auto frame = [](const Element& content) {
        Element root = plainElement("window");
        root.children = std::vector<Element>{content};
        return root;
    };
    HandlerIndex index;
    Element tree = frame(list);
    index.rebuild(tree);
    EXPECT_EQ(index.visitedCount(), 102u);
    EXPECT_EQ(tapVia(index, "row7", log), "first 7");

    // The next render puts the kept list back: only the elements around it are visited.
    tree = frame(kept);
    index.rebuild(tree);
    EXPECT_EQ(index.visitedCount(), 2u);
    EXPECT_EQ(tapVia(index, "row7", log), "first 7");
    EXPECT_EQ(tapVia(index, "row49", log), "first 49");

    // A changed list is a list of its own (copy on write): walked again; what it lost is gone.
    Element changed = kept;
    changed.children.items().pop_back();
    changed.children[7] = tappableElement("row7", "renamed 7", log);
    const Element keptChanged = changed;
    tree = frame(changed);
    index.rebuild(tree);
    EXPECT_EQ(index.visitedCount(), 2u + 49u + 48u);
    EXPECT_EQ(tapVia(index, "row7", log), "renamed 7");
    EXPECT_EQ(tapVia(index, "row48", log), "first 48");
    EXPECT_EQ(tapVia(index, "row49", log), "none");

    // A taken-over list next to a new element with one of its ids: the later one still answers.
    Element root = plainElement("window");
    root.children = std::vector<Element>{keptChanged, tappableElement("row3", "later 3", log)};
    index.rebuild(root);
    EXPECT_EQ(tapVia(index, "row3", log), "later 3");
    EXPECT_EQ(tapVia(index, "row4", log), "first 4");
}

TEST(HandlerIndexTest, AListOnlyTheTreeHeldIsNotKeptForLater) {
    auto log = std::make_shared<std::vector<std::string>>();
    HandlerIndex index;
    for (int round = 0; round < 3; ++round) {
        Element root = plainElement("window");
        Element list = plainElement("list");
        list.children = std::vector<Element>{tappableElement("x", "round " + std::to_string(round), log),
                                             plainElement("y")};
        root.children = std::vector<Element>{std::move(list)};
        index.rebuild(root);
        EXPECT_EQ(index.visitedCount(), 4u);
        EXPECT_EQ(tapVia(index, "x", log), "round " + std::to_string(round));
    }
}

TEST(HandlerIndexTest, ListsInsideATakenOverListAreStillKnownWhenTheListAroundThemChanges) {
    // As a list of rows is rebuilt after one row changed: new rows around kept contents.
    auto log = std::make_shared<std::vector<std::string>>();
    std::vector<Element> contents; // what each row's build keeps
    for (int i = 0; i < 20; ++i) {
        Element content = plainElement("content" + std::to_string(i));
        content.children = std::vector<Element>{
            tappableElement("button" + std::to_string(i), "tap " + std::to_string(i), log),
            plainElement("label" + std::to_string(i))};
        contents.push_back(std::move(content));
    }
    auto rows = [&] {
        Element list = plainElement("list");
        for (const auto& content : contents) {
            Element row = plainElement("row");
            row.children = std::vector<Element>{content};
            list.children.push_back(std::move(row));
        }
        return list;
    };
    HandlerIndex index;
    const Element first = rows();
    const Element keptByTheBuild = first;
    index.rebuild(first);
    EXPECT_EQ(index.visitedCount(), 1u + 20u * 4u);
    index.rebuild(first);
    EXPECT_EQ(index.visitedCount(), 1u) << "the whole list taken over";

    contents[5].children[0] = tappableElement("button5", "changed 5", log);
    const Element second = rows();
    index.rebuild(second);
    // Every row is new, and so are the changed content's children; the other contents' are taken over.
    EXPECT_EQ(index.visitedCount(), 1u + 20u * 2u + 2u);
    EXPECT_EQ(tapVia(index, "button5", log), "changed 5");
    EXPECT_EQ(tapVia(index, "button6", log), "tap 6");
}

TEST(HandlerIndexTest, WhatIsKeptOfListsThatWentIsForgotten) {
    HandlerIndex index;
    auto log = std::make_shared<std::vector<std::string>>();
    for (int round = 0; round < 1000; ++round) {
        Element root = plainElement("window");
        Element list = plainElement("list");
        list.children = std::vector<Element>{tappableElement("x", "x", log)};
        const Element keptByABuild = list;
        root.children = std::vector<Element>{list};
        index.rebuild(root);
        EXPECT_EQ(tapVia(index, "x", log), "x");
    }
    EXPECT_LT(index.keptCount(), 200u);
}

TEST(HandlerIndexTest, TheElementsOfLongListsThatWentAreForgottenThoughTheListsAreFew) {
    // As a long list that a build keeps and makes anew on each render: one list a round, with
    // many rows, the round before's gone.
    HandlerIndex index;
    auto log = std::make_shared<std::vector<std::string>>();
    constexpr std::size_t rows = 1000;
    for (int round = 0; round < 50; ++round) {
        Element list = plainElement("list");
        for (std::size_t i = 0; i < rows; ++i)
            list.children.push_back(
                tappableElement("row" + std::to_string(i), "round " + std::to_string(round), log));
        const Element keptByABuild = list;
        Element root = plainElement("window");
        root.children = std::vector<Element>{list};
        index.rebuild(root);
        ASSERT_EQ(tapVia(index, "row999", log), "round " + std::to_string(round));
        // The list shown and at most a few that went, not one for each round so far.
        ASSERT_LE(index.keptEntryCount(), 4 * rows) << "round " << round;
    }
}

struct IndexedTapRow {
    std::string id;
    AnyView body(ViewContext& cx) const {
        auto& taps = cx.state<int>(0);
        return Button(id + " " + std::to_string(*taps), [taps] { taps.set(*taps + 1); })
            .accessibilityIdentifier("tap_" + id);
    }
    bool operator==(const IndexedTapRow& other) const { return id == other.id; }
};

struct IndexedTapRows {
    std::shared_ptr<fixtures::ValueModel<std::vector<std::string>>> ids;
    AnyView body(ViewContext& cx) const {
        cx.observedObject(ids);
        return List({ForEach(
            ids->value.get(), [](const std::string& s) { return s; },
            [](const std::string& s) { return IndexedTapRow{s}; })});
    }
};

std::vector<std::string> rowIds(int from, int to) {
    std::vector<std::string> out;
    for (int i = from; i < to; ++i)
        out.push_back(std::to_string(i));
    return out;
}

TEST(HandlerIndexTest, TapsReachTheirRowsAcrossRendersThatReuseTheOthers) {
    auto ids = fixtures::makeModel(rowIds(0, 40));
    TestHost host(IndexedTapRows{ids});
    for (const char* row : {"7", "7", "8", "30", "7"}) {
        host.find(byIdentifier(std::string("tap_") + row)).tap();
        host.runUntilIdle();
    }
    EXPECT_EQ(host.find(byIdentifier("tap_7")).text(), "7 3");
    EXPECT_EQ(host.find(byIdentifier("tap_8")).text(), "8 1");
    EXPECT_EQ(host.find(byIdentifier("tap_30")).text(), "30 1");
    EXPECT_EQ(host.find(byIdentifier("tap_9")).text(), "9 0");

    // A row that went has no handlers; one that came has.
    const auto goneId = host.find(byIdentifier("tap_0")).interactiveAncestor().element().id;
    ids->value = rowIds(1, 41);
    host.runUntilIdle();
    EXPECT_EQ(host.viewHost().handlers(goneId), nullptr);
    host.find(byIdentifier("tap_40")).tap();
    host.runUntilIdle();
    EXPECT_EQ(host.find(byIdentifier("tap_40")).text(), "40 1");
    EXPECT_EQ(host.find(byIdentifier("tap_7")).text(), "7 3") << "kept its state";
}

} // namespace
} // namespace hvk
