// Children added, removed and moved go as operations on them by key, not as their parent
// replaced whole; applied to the page showing the frame before they must give the frame after.
#include "ui/HtmlRenderer.h"
#include "PatchApplier.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace hvk::keyed_children_tests {
namespace {

using Kind = HtmlPatch::Kind;

// An empty id makes an element without a key, which one of the cases below relies on.
Element make(ElementKind kind, std::string id, std::string text = {}) {
    Element e;
    e.kind = kind;
    e.id = std::move(id);
    e.text = std::move(text);
    return e;
}

// The children's ids come from the row's: "r7" holds "r7t", "r7s" and "r7a". A change inside a row
// can so be named more finely than the row itself.
Element row(const std::string& id) {
    auto r = make(ElementKind::hstack, id);
    r.children.push_back(make(ElementKind::text, id + "t", "payment " + id));
    r.children.push_back(make(ElementKind::spacer, id + "s"));
    r.children.push_back(make(ElementKind::text, id + "a", "12.50"));
    return r;
}

// The id is the same on each call, so lists with different rows count as one parent whose children
// changed. Callers that put two on a page must give them other ids.
Element rows(const std::vector<std::string>& ids) {
    auto list = make(ElementKind::vstack, "list");
    for (const auto& id : ids)
        list.children.push_back(row(id));
    return list;
}

// The end is left out: numbered(0, 200) gives "r0" to "r199".
std::vector<std::string> numbered(int from, int to) {
    std::vector<std::string> ids;
    for (int i = from; i < to; ++i)
        ids.push_back("r" + std::to_string(i));
    return ids;
}

// Puts the content two levels down, so cases reach it as children[0].children[0]: first the layer,
// then the content.
Element window(Element content) {
    auto layer = make(ElementKind::layer, "root");
    layer.children.push_back(std::move(content));
    auto w = make(ElementKind::window, "window");
    w.children.push_back(std::move(layer));
    return w;
}

/// A navigation stack: a long list first, then `pushed` details screens.
Element stack(int pushed) {
    auto s = make(ElementKind::navigationStack, "stack");
    auto first = make(ElementKind::navigationScreen, "screen0");
    // The 300 rows make the page large, so that the operations for a push or a pop can be held to
    // a small share of it.
    first.children.push_back(rows(numbered(0, 300)));
    s.children.push_back(std::move(first));
    for (int i = 1; i <= pushed; ++i) {
        auto screen = make(ElementKind::navigationScreen, "screen" + std::to_string(i));
        screen.children.push_back(make(ElementKind::text, "title" + std::to_string(i), "Details " + std::to_string(i)));
        screen.children.push_back(make(ElementKind::text, "amount" + std::to_string(i), "CHF 12.50"));
        s.children.push_back(std::move(screen));
    }
    return s;
}

/// `list` beside a long list that stays as it is.
Element beside(Element list) {
    // Ids from r1000 on cannot clash with the rows of `list`, and the list is renamed because keys
    // must be unique on a page. Its 200 rows also keep a 20-row list small enough to be replaced
    // without redrawing the page.
    auto other = rows(numbered(1000, 1200));
    other.id = "other";
    auto both = make(ElementKind::vstack, "both");
    both.children.push_back(std::move(list));
    both.children.push_back(std::move(other));
    return window(std::move(both));
}

// Cuts an element's markup out of the frame by the offsets noted for its node. The result points
// into `frame.html`, so the frame must outlive it. Empty when no keyed node has the id.
std::string_view markupOf(const HtmlFrame& frame, const std::string& id) {
    for (const auto& n : frame.nodes)
        if (n.keyed && n.id == id)
            return std::string_view(frame.html).substr(n.start, n.end - n.start);
    return {};
}

struct Expected {
    Kind kind;
    std::string id;
    std::string before = {}; // insert and move: the sibling it goes before ("" last)
};

struct Case {
    const char* name;
    Element before, after;
    std::vector<Expected> ops; // exactly these, in this order
};

std::vector<Case> cases() {
    std::vector<Case> all;
    // The screen below changes too, as it is now hidden, but only in its own tag: an attributes
    // operation leaves its 300 rows or its texts alone.
    all.push_back({"a push adds the new screen and hides the one below",
                   window(stack(1)),
                   window(stack(2)),
                   {{Kind::insert, "screen2", ""}, {Kind::attributes, "screen1"}}});
    all.push_back({"a pop removes the top screen and shows the one below",
                   window(stack(2)),
                   window(stack(1)),
                   {{Kind::remove, "screen2"}, {Kind::attributes, "screen1"}}});
    all.push_back({"the first push onto the list",
                   window(stack(0)),
                   window(stack(1)),
                   {{Kind::insert, "screen1", ""}, {Kind::attributes, "screen0"}}});
    // Inserts go from the end to the start, so the sibling each one names is already on the page:
    // n2 before r100, then n1 before the n2 just added, then n0 before r0.
    all.push_back({"rows inserted in the middle and at the start",
                   window(rows(numbered(0, 200))),
                   window(rows([] {
                       auto ids = numbered(0, 200);
                       ids.insert(ids.begin() + 100, {"n1", "n2"});
                       ids.insert(ids.begin(), "n0");
                       return ids;
                   }())),
                   {{Kind::insert, "n2", "r100"}, {Kind::insert, "n1", "n2"}, {Kind::insert, "n0", "r0"}}});
    all.push_back({"rows removed",
                   window(rows(numbered(0, 200))),
                   window(rows([] {
                       auto ids = numbered(0, 200);
                       // The later index is erased first, so that 50 still means r50. The removals
                       // themselves are expected in page order.
                       ids.erase(ids.begin() + 199);
                       ids.erase(ids.begin() + 50);
                       return ids;
                   }())),
                   {{Kind::remove, "r50"}, {Kind::remove, "r199"}}});
    all.push_back({"a row moved down is one move",
                   window(rows(numbered(0, 200))),
                   window(rows([] {
                       auto ids = numbered(0, 200);
                       // With r3 out, position 120 holds r121, so r3 lands before r121. The rows
                       // between have shifted by one place but kept their order, and need no
                       // operations.
                       ids.erase(ids.begin() + 3);
                       ids.insert(ids.begin() + 120, "r3");
                       return ids;
                   }())),
                   {{Kind::move, "r3", "r121"}}});
    all.push_back({"a row moved to the end, another inserted and one removed",
                   window(rows(numbered(0, 200))),
                   window(rows([] {
                       // Starting at r1, position 10 holds r11, which goes, and position 5 holds
                       // r6, which n is put before. The removal comes first, then the move to the
                       // end, then the insert nearer the start.
                       auto ids = numbered(1, 200);
                       ids.erase(ids.begin() + 10);
                       ids.insert(ids.begin() + 5, "n");
                       ids.push_back("r0");
                       return ids;
                   }())),
                   {{Kind::remove, "r11"}, {Kind::move, "r0", ""}, {Kind::insert, "n", "r6"}}});
    {
        auto before = window(rows(numbered(0, 200)));
        auto after = before;
        after.children[0].children[0].padding.top = 8; // the list's own style
        all.push_back({"an attribute of the parent changed, its children kept", std::move(before), std::move(after),
                       {{Kind::attributes, "list"}}});
    }
    {
        auto before = window(rows(numbered(0, 200)));
        auto after = window(rows(numbered(0, 200)));
        after.children[0].children[0].padding.top = 8;
        after.children[0].children[0].children.push_back(row("n"));
        // The new row was added at the end, so index 7 is still r7, and its first child is the
        // text "r7t". The parent's tag and its children's operations come before the change deeper
        // down.
        after.children[0].children[0].children[7].children[0].text = "changed";
        all.push_back({"a changed parent with a new row and a changed one", std::move(before), std::move(after),
                       {{Kind::attributes, "list"}, {Kind::insert, "n", ""}, {Kind::replace, "r7t"}}});
    }
    {
        // A list section with its header: a row that takes another identity (its booking
        // amount is part of it) goes as a removal and an insert in the section's rows.
        auto section = [](const std::string& changed) {
            // section("r7") is the month as it was; section("r7b") gives that one row, and with it
            // the row's children, other ids. The header is not one of the children, so the rows
            // are still counted from r0.
            auto s = make(ElementKind::section, "month");
            s.backgrounds.push_back(make(ElementKind::text, "header", "March 2024"));
            for (const auto& id : numbered(0, 50))
                s.children.push_back(row(id == "r7" ? changed : id));
            auto list = make(ElementKind::list, "list");
            list.children.push_back(std::move(s));
            return window(std::move(list));
        };
        all.push_back({"a row of a section with a header takes another identity", section("r7"), section("r7b"),
                       {{Kind::remove, "r7"}, {Kind::insert, "r7b", "r8"}}});
    }
    {
        // A row without an id has no key: where it stands cannot be named, so the list goes whole.
        auto before = beside(rows(numbered(0, 20)));
        auto after = before;
        // The path runs from the window through the layer and the "both" column to the first list.
        // The long list beside it must stay untouched by the fallback.
        auto& list = after.children[0].children[0].children[0].children;
        list.insert(list.begin() + 4, make(ElementKind::text, "", "unkeyed"));
        all.push_back({"an unkeyed child falls back to its parent whole", std::move(before), std::move(after),
                       {{Kind::replace, "list"}}});
    }
    {
        // An overlay follows the rows in their element, in a wrapper keyed of its own: a new last
        // row goes in before it ("last" would put it after the overlay).
        auto list = rows(numbered(0, 20));
        list.overlays.push_back(make(ElementKind::text, "badge", "3"));
        // `beside` takes the list by value, so this frame keeps its 20 rows when another is pushed
        // onto `list` for the frame after.
        auto before = beside(list);
        list.children.push_back(row("n"));
        auto after = beside(list);
        all.push_back({"a child added after an overlay goes in before it", std::move(before), std::move(after),
                       {{Kind::insert, "n", "badge#decoration"}}});
    }
    {
        // A picture's badge is keyed in its wrapper as any element's: a new count goes as the badge.
        auto badged = [](const std::string& count) {
            // Both frames are built alike but for the count, so the badge's text is the one
            // difference. Neither the picture nor the list may appear in the patch.
            auto list = rows(numbered(0, 20));
            auto bell = make(ElementKind::image, "bell");
            bell.image = ImageSource{.kind = ImageSource::Kind::system, .name = "bell"};
            bell.overlays.push_back(make(ElementKind::text, "badge", count));
            list.children.insert(list.children.begin() + 3, std::move(bell));
            return beside(std::move(list));
        };
        all.push_back(
            {"a picture's badge changed goes alone", badged("3"), badged("4"), {{Kind::replace, "badge"}}});
    }
    return all;
}

TEST(UiKeyedChildrenDiff, ChildOperationsRebuildTheNextFrame) {
    for (auto& c : cases()) {
        SCOPED_TRACE(c.name);
        auto before = renderFrame(c.before);
        // Rendered with the frame before at hand, and the patches then run from that same frame to
        // this one.
        auto after = renderFrame(c.after, &before, false);
        auto patches = diffFrames(before, after);
        ASSERT_TRUE(patches);
        EXPECT_EQ(test::applyPatches(before, *patches), after.html);
        // An assertion that stops the test, as the loop below indexes the patches by the number of
        // expected operations.
        ASSERT_EQ(patches->size(), c.ops.size());
        std::size_t markup = 0;
        for (std::size_t i = 0; i < c.ops.size(); ++i) {
            const auto& p = (*patches)[i];
            const auto& e = c.ops[i];
            EXPECT_EQ(p.kind, e.kind) << "op " << i;
            EXPECT_EQ(p.id, e.id) << "op " << i;
            if (e.kind == Kind::insert || e.kind == Kind::move)
                EXPECT_EQ(p.before, e.before) << "op " << i;
            // The html must be the element's markup to the last character: less would lose
            // content, and more would put a neighbour on the page twice.
            if (e.kind == Kind::insert || e.kind == Kind::replace)
                EXPECT_EQ(p.html, markupOf(after, e.id)) << "op " << i; // just the element's markup
            // The first '>' is also the last character, so there is one tag and none of the
            // children's markup.
            if (e.kind == Kind::attributes)
                EXPECT_TRUE(p.html.starts_with('<') && p.html.ends_with('>') && p.html.find('>') + 1 == p.html.size())
                    << "one opening tag: " << p.html;
            markup += p.html.size();
        }
        // A replaced list of 20 rows beside 200 is already more than a twentieth of the page, so
        // cases that start with a replacement are left out of this bound.
        if (c.ops.front().kind != Kind::replace)
            EXPECT_LT(markup, after.html.size() / 20) << "a small part of the page";
    }
}

TEST(UiKeyedChildrenDiff, MostOfThePageChangedIsTheWholePage) {
    // No row id is in both frames: r0 to r99 give way to r100 to r199. diffFrames then returns no
    // patches at all, so a caller has to test the result before using it.
    auto before = renderFrame(window(rows(numbered(0, 100))));
    auto replaced = renderFrame(window(rows(numbered(100, 200))), &before, false);
    EXPECT_FALSE(diffFrames(before, replaced));
    // Fewer than half new: still a patch.
    auto ids = numbered(0, 100);
    // Every third row from r0 to r87 gets a new id, 30 of the 100, while the other 70 keep their
    // keys and places.
    for (int i = 0; i < 30; ++i)
        ids[static_cast<std::size_t>(i * 3)] = "n" + std::to_string(i);
    auto some = renderFrame(window(rows(ids)), &before, false);
    auto patches = diffFrames(before, some);
    ASSERT_TRUE(patches);
    EXPECT_EQ(test::applyPatches(before, *patches), some.html);
}

TEST(UiKeyedChildrenDiff, AChildMovedToAnotherParentIsNeverOnThePageTwice) {
    // An inserted element whose key the page still has elsewhere would be found twice.
    auto two = [](std::vector<std::string> left, std::vector<std::string> right) {
        auto box = make(ElementKind::hstack, "columns");
        // `rows` names each list "list", so the two columns are renamed to keep their keys apart.
        auto l = rows(left);
        l.id = "left";
        auto r = rows(right);
        r.id = "right";
        box.children.push_back(std::move(l));
        box.children.push_back(std::move(r));
        return beside(std::move(box));
    };
    // r19 ends the left column before and starts the right one after. No other row changes its
    // column.
    auto before = renderFrame(two(numbered(0, 20), numbered(20, 40)));
    auto after = renderFrame(two(numbered(0, 19), numbered(19, 40)), &before, false);
    auto patches = diffFrames(before, after);
    ASSERT_TRUE(patches);
    // Only an insert of r19 by itself is ruled out. How else the row gets across is left open, as
    // long as the patched page equals the frame after.
    for (const auto& p : *patches)
        EXPECT_FALSE(p.kind == Kind::insert && p.id == "r19") << "r19 inserted while still in the left column";
    EXPECT_EQ(test::applyPatches(before, *patches), after.html);
}

} // namespace
} // namespace hvk::keyed_children_tests
