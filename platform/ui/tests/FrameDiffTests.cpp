// Frames sent as what changed: applying the patches to the page that shows the frame before
// must give exactly the frame after.
#include "ui/HtmlRenderer.h"
#include "PatchApplier.h"
#include "ValueModel.h"
#include "ui/HiddenOnPage.h"
#include "ui/TestHost.h"
#include "ui/Views.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace hvk {
namespace {

Element make(ElementKind kind, std::string id, std::string text = {}) {
    Element e;
    e.kind = kind;
    e.id = std::move(id);
    e.text = std::move(text);
    return e;
}

Element window(std::vector<Element> rows) {
    auto list = make(ElementKind::vstack, "list");
    for (auto& r : rows)
        list.children.push_back(std::move(r));
    auto layer = make(ElementKind::layer, "root");
    layer.children.push_back(std::move(list));
    auto w = make(ElementKind::window, "window");
    w.children.push_back(std::move(layer));
    return w;
}

Element row(int i, const std::string& title) {
    auto r = make(ElementKind::hstack, "row" + std::to_string(i));
    r.children.push_back(make(ElementKind::text, "row" + std::to_string(i) + "t", title));
    r.children.push_back(make(ElementKind::spacer, "row" + std::to_string(i) + "s"));
    r.children.push_back(make(ElementKind::text, "row" + std::to_string(i) + "a", "12.50"));
    return r;
}

using test::applyPatches;

TEST(UiFrameDiff, OneChangedRowIsOneSmallPatch) {
    std::vector<Element> rows;
    for (int i = 0; i < 500; ++i)
        rows.push_back(row(i, "payment " + std::to_string(i)));
    auto before = renderFrame(window(rows));
    rows[250].children[0].text = "changed <b>";
    auto after = renderFrame(window(rows), &before, false);
    auto patches = diffFrames(before, after);
    ASSERT_TRUE(patches);
    ASSERT_EQ(patches->size(), 1u);
    EXPECT_EQ((*patches)[0].id, "row250t");
    EXPECT_NE((*patches)[0].html.find("changed &lt;b&gt;"), std::string_view::npos);
    EXPECT_LT((*patches)[0].html.size(), 200u);
    EXPECT_EQ(applyPatches(before, *patches), after.html);

    auto same = diffFrames(after, renderFrame(window(rows), &after, false));
    ASSERT_TRUE(same);
    EXPECT_TRUE(same->empty());
}

TEST(UiFrameDiff, RepeatedIdsFallBackSafely) {
    std::vector<Element> rows{row(1, "a"), row(2, "b")};
    auto before = renderFrame(window(rows));

    // Two elements with one id: only the first is keyed, and a change of the second is sent
    // through an ancestor that is.
    rows.push_back(row(3, "c"));
    rows.back().children[0].id = "row1t";
    auto twice = renderFrame(window(rows));
    EXPECT_EQ(twice.html.find("data-k=\"row1t\""), twice.html.rfind("data-k=\"row1t\""));
    rows.back().children[0].text = "c2";
    auto changed = renderFrame(window(rows), &twice, false);
    auto patches = diffFrames(twice, changed);
    ASSERT_TRUE(patches);
    EXPECT_EQ(applyPatches(twice, *patches), changed.html);
}

Element presented(std::string id, std::string presentation, std::string text) {
    auto layer = make(ElementKind::layer, std::move(id));
    layer.setAttribute("presentation", std::move(presentation));
    layer.children.push_back(make(ElementKind::text, layer.id + "t", std::move(text)));
    return layer;
}

// Layers over a long list come and go as one insert or remove in the window, whatever lies
// under them; the patches rebuild the page after.
TEST(UiFrameDiff, LayersThatComeOrGoAreOneInsertOrRemove) {
    std::vector<Element> rows;
    for (int i = 0; i < 1000; ++i)
        rows.push_back(row(i, "payment " + std::to_string(i)));
    auto sheet = presented("sheet1", "sheet", "A sheet");
    auto alert = presented("alert1", "alert", "An alert");
    auto cover = presented("cover1", "fullScreenCover", "A cover");
    auto with = [&](std::vector<Element> layers) {
        auto w = window(rows);
        for (auto& l : layers)
            w.children.push_back(std::move(l));
        return w;
    };
    struct Case {
        const char* name;
        Element before, after;
        HtmlPatch::Kind kind;
        std::string id;
    };
    auto closing = sheet;
    closing.setAttribute("closing", "true");
    const std::vector<Case> cases = {
        {"a sheet presented", with({}), with({sheet}), HtmlPatch::Kind::insert, "sheet1"},
        {"a sheet dismissed", with({sheet}), with({}), HtmlPatch::Kind::remove, "sheet1"},
        {"an alert over a sheet", with({sheet}), with({sheet, alert}), HtmlPatch::Kind::insert, "alert1"},
        {"the alert over a sheet goes", with({sheet, alert}), with({sheet}), HtmlPatch::Kind::remove, "alert1"},
        {"the sheet under an alert goes", with({sheet, alert}), with({alert}), HtmlPatch::Kind::remove, "sheet1"},
        {"a cover presented", with({}), with({cover}), HtmlPatch::Kind::insert, "cover1"},
        {"a cover dismissed", with({cover}), with({}), HtmlPatch::Kind::remove, "cover1"},
        {"a sheet starts to close", with({sheet}), with({closing}), HtmlPatch::Kind::attributes, "sheet1"},
    };
    for (const auto& c : cases) {
        auto shown = renderFrame(c.before);
        auto next = renderFrame(c.after, &shown);
        auto patches = diffFrames(shown, next);
        ASSERT_TRUE(patches) << c.name;
        ASSERT_EQ(patches->size(), 1u) << c.name;
        EXPECT_EQ((*patches)[0].kind, c.kind) << c.name;
        EXPECT_EQ((*patches)[0].id, c.id) << c.name;
        EXPECT_LT((*patches)[0].html.size() + (*patches)[0].id.size(), 1000u) << c.name;
        EXPECT_EQ(applyPatches(shown, *patches), next.html) << c.name;
    }
}

// A list of 1,000 links in a navigation stack: one row's details pushed, and popped again by
// Back, are each an insert or a removal of that screen with the small changes around it, never
// the list again. So is the list's loading overlay, which comes and goes as the list loads
// again on its return.
TEST(UiFrameDiff, PushesAndPopsOfALongListsDetailsAreSmallPatches) {
    std::vector<int> items(1000);
    for (int i = 0; i < 1000; ++i)
        items[static_cast<std::size_t>(i)] = i;
    auto loading = fixtures::makeModel(false);
    TestHost host(NavigationStack(fixtures::Observing<bool>{loading, [&items](Binding<bool> busy) {
        auto overlay = busy.get() ? AnyView(VStack({Text("loading")}).accessibilityIdentifier("loading"))
                                  : AnyView();
        return List({ForEach(items, [](int i) {
                   return NavigationLink(Text("document " + std::to_string(i)), [i] {
                       return AnyView(Text("details of " + std::to_string(i)).navigationTitle("Details"));
                   });
               })})
            .overlay(overlay)
            .navigationTitle("Documents");
    }}));
    auto shown = renderFrame(host.tree());
    struct Step {
        const char* name;
        std::function<void()> act;
        HtmlPatch::Kind kind; // the one insert or removal the step is
    };
    const Step steps[] = {
        {"a push", [&] { host.find(byText("document 7")).tap(); }, HtmlPatch::Kind::insert},
        {"a pop", [&] { host.goBack(); }, HtmlPatch::Kind::remove},
        {"the list's loading overlay comes", [&] { loading->value = true; }, HtmlPatch::Kind::insert},
        {"the overlay goes", [&] { loading->value = false; }, HtmlPatch::Kind::remove},
        {"a push with the overlay up", [&] {
             loading->value = true;
             host.find(byText("document 9")).tap();
         }, HtmlPatch::Kind::insert},
        {"the overlay goes under the pushed screen", [&] { loading->value = false; }, HtmlPatch::Kind::remove},
    };
    for (const auto& step : steps) {
        step.act();
        host.runUntilIdle();
        auto next = renderFrame(host.tree(), &shown);
        auto patches = diffFrames(shown, next);
        ASSERT_TRUE(patches) << step.name << ": sent as the whole page of " << next.html.size() << " bytes";
        std::size_t bytes = 0;
        std::map<HtmlPatch::Kind, int> kinds;
        for (const auto& p : *patches) {
            bytes += p.html.size() + p.id.size();
            ++kinds[p.kind];
        }
        EXPECT_GE(kinds[step.kind], 1) << step.name;
        EXPECT_EQ(kinds[HtmlPatch::Kind::replace], 0) << step.name;
        EXPECT_LT(bytes, 4000u) << step.name;
        EXPECT_TRUE(applyPatches(shown, *patches) == next.html) << step.name << ": the patches rebuild the page";
        shown = std::move(next);
    }
}

// A long list's section hidden on the page and shown again (the months behind a search's hits)
// is one changed attribute each way: it stays on the page out of sight, takes no room there,
// and the test host finds nothing inside it meanwhile.
TEST(UiFrameDiff, ASectionHiddenOnThePageComesAndGoesAsOneAttribute) {
    auto hidden = fixtures::makeModel(false);
    TestHost host(fixtures::Observing<bool>{hidden, [](Binding<bool> isHidden) {
        std::vector<AnyView> rows;
        for (int i = 0; i < 1000; ++i)
            rows.push_back(Text("booking " + std::to_string(i)));
        return List({Section({Text("the hits")}).id("hits"),
                     hiddenOnPage(Section(std::move(rows)).id("months"), isHidden.get())});
    }});
    auto shown = renderFrame(host.tree());
    ASSERT_TRUE(host.exists(byText("booking 7")));
    for (const bool hide : {true, false, true}) {
        hidden->value = hide;
        host.runUntilIdle();
        EXPECT_EQ(host.exists(byText("booking 7")), !hide);
        EXPECT_TRUE(host.exists(byText("the hits")));
        auto next = renderFrame(host.tree(), &shown);
        ASSERT_NE(next.html.find("booking 7"), std::string::npos) << "the rows stay on the page";
        auto patches = diffFrames(shown, next);
        ASSERT_TRUE(patches) << "hidden " << hide << ": sent as the whole page of " << next.html.size()
                             << " bytes";
        ASSERT_EQ(patches->size(), 1u) << "hidden " << hide;
        EXPECT_EQ(patches->front().kind, HtmlPatch::Kind::attributes) << "hidden " << hide;
        EXPECT_LT(patches->front().html.size(), 200u) << "hidden " << hide;
        EXPECT_TRUE(applyPatches(shown, *patches) == next.html)
            << "hidden " << hide << ": the patches rebuild the page";
        // Out of sight and out of the layout, not only invisible: the rules its classes name.
        std::string declarations;
        const std::string tag(patches->front().html);
        const auto at = tag.find(" class=\"") + 8;
        std::istringstream classes(tag.substr(at, tag.find('"', at) - at));
        for (std::string name; classes >> name;)
            if (name.size() > 1 && name[0] == '_')
                declarations += next.styles->rules.at(std::stoul(name.substr(1), nullptr, 36));
        EXPECT_EQ(declarations.find("display:none") != std::string::npos, hide) << tag << " " << declarations;
        shown = std::move(next);
    }
}

// Views drawn behind or over an element (a loading cover over a long list, a row's capsule)
// come and go as an insert or a removal of their own, never as the element with all inside it.
TEST(UiFrameDiff, DecorationsThatComeOrGoAreOneInsertOrRemove) {
    std::vector<Element> rows;
    for (int i = 0; i < 1000; ++i)
        rows.push_back(row(i, "payment " + std::to_string(i)));
    auto cover = [](std::string id, std::string text) {
        auto c = make(ElementKind::vstack, id);
        c.children.push_back(make(ElementKind::text, id + "t", std::move(text)));
        return c;
    };
    // The list with `overlays` over it and `backgrounds` behind it, `marked` rows given `badge`.
    auto with = [&](std::vector<Element> overlays, std::vector<Element> backgrounds, int marked = -1,
                    std::vector<Element> badge = {}) {
        auto w = window(rows);
        auto& list = w.children[0].children[0];
        list.overlays = std::move(overlays);
        list.backgrounds = std::move(backgrounds);
        if (marked >= 0)
            list.children[static_cast<std::size_t>(marked)].overlays = std::move(badge);
        return w;
    };
    const auto spinner = cover("spinner", "Loading");
    const auto tint = cover("tint", "");
    const auto badge = cover("badge", "new");
    struct Case {
        const char* name;
        Element before, after;
        std::vector<HtmlPatch::Kind> kinds; // the operations but changed attributes, in order
    };
    using K = HtmlPatch::Kind;
    const std::vector<Case> cases = {
        {"an overlay comes", with({}, {}), with({spinner}, {}), {K::insert}},
        {"the overlay goes", with({spinner}, {}), with({}, {}), {K::remove}},
        {"a background comes", with({}, {}), with({}, {tint}), {K::insert}},
        {"the background goes", with({}, {tint}), with({}, {}), {K::remove}},
        {"a second overlay comes", with({spinner}, {}), with({spinner, badge}, {}), {K::insert}},
        {"an overlay is another", with({spinner}, {}), with({badge}, {}), {K::remove, K::insert}},
        {"the overlay's text changes", with({spinner}, {}), with({cover("spinner", "Still loading")}, {}),
         {K::replace}},
        {"an overlay comes over one row", with({}, {}), with({}, {}, 500, {badge}), {K::insert}},
        {"both come at once", with({}, {}), with({spinner}, {tint}), {K::insert, K::insert}},
    };
    for (const auto& c : cases) {
        auto shown = renderFrame(c.before);
        auto next = renderFrame(c.after, &shown);
        auto patches = diffFrames(shown, next);
        if (!patches) {
            ADD_FAILURE() << c.name << ": sent as the whole page of " << next.html.size() << " bytes";
            continue;
        }
        std::vector<K> kinds;
        std::size_t bytes = 0;
        for (const auto& p : *patches) {
            // The element's own tag may change with them (it places what it decorates).
            if (p.kind != K::attributes)
                kinds.push_back(p.kind);
            bytes += p.html.size() + p.id.size();
        }
        EXPECT_EQ(kinds, c.kinds) << c.name;
        EXPECT_LT(bytes, 1000u) << c.name;
        EXPECT_EQ(applyPatches(shown, *patches), next.html) << c.name;
    }
}

// Random trees, random changes: the patches always rebuild the new page exactly.
TEST(UiFrameDiff, PatchesRebuildTheNextFrameExactly) {
    std::mt19937 rng(20261217);
    auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
    const ElementKind kinds[] = {ElementKind::vstack, ElementKind::hstack, ElementKind::text, ElementKind::button,
                                 ElementKind::toggle, ElementKind::textField};
    int nextId = 0;
    std::function<Element(int)> grow = [&](int depth) {
        auto kind = depth > 3 ? ElementKind::text : kinds[pick(6)];
        auto e = make(kind, "e" + std::to_string(nextId++), "t" + std::to_string(pick(5)));
        if (kind == ElementKind::vstack || kind == ElementKind::hstack || kind == ElementKind::button)
            for (int i = pick(4); i > 0; --i)
                e.children.push_back(grow(depth + 1));
        return e;
    };
    std::function<void(Element&)> mutate = [&](Element& e) {
        if (!e.children.empty() && pick(3) > 0)
            return mutate(e.children[static_cast<std::size_t>(pick(static_cast<int>(e.children.size())))]);
        switch (pick(9)) {
        case 0: e.text += "x"; break;
        case 1: e.children.push_back(grow(3)); break;
        case 2: if (!e.children.empty()) e.children.erase(e.children.begin()); break;
        case 3: e.enabled = !e.enabled; break;
        case 4: e.id = "e" + std::to_string(pick(nextId)); break; // may repeat an id
        case 5: // children reordered
            if (e.children.size() > 1) {
                auto first = e.children[0];
                e.children.erase(e.children.begin());
                e.children.insert(e.children.begin() + pick(static_cast<int>(e.children.size()) + 1), first);
            }
            break;
        case 6: e.children.insert(e.children.begin(), grow(3)); break;
        case 7: // a view over it comes or goes
            if (e.overlays.empty())
                e.overlays.push_back(grow(3));
            else
                e.overlays.clear();
            break;
        default: e.padding.top += 1; break;
        }
    };
    int patched = 0;
    std::map<HtmlPatch::Kind, int> operations;
    for (int round = 0; round < 300; ++round) {
        std::vector<Element> rows;
        for (int i = pick(6) + 1; i > 0; --i)
            rows.push_back(grow(0));
        auto tree = window(rows);
        auto before = renderFrame(tree);
        for (int step = 0; step < 5; ++step) {
            mutate(tree.children[0].children[0]);
            auto after = renderFrame(tree, &before, false);
            if (auto patches = diffFrames(before, after)) {
                ++patched;
                ASSERT_EQ(applyPatches(before, *patches), after.html) << "round " << round << " step " << step;
                for (const auto& p : *patches)
                    ++operations[p.kind];
            }
            before = std::move(after);
        }
    }
    EXPECT_GT(patched, 500); // most changes go as patches
    for (auto kind : {HtmlPatch::Kind::replace, HtmlPatch::Kind::attributes, HtmlPatch::Kind::remove,
                      HtmlPatch::Kind::insert, HtmlPatch::Kind::move})
        EXPECT_GT(operations[kind], 10) << "operations of kind " << static_cast<int>(kind);
}

void expectSameFrame(const HtmlFrame& drawn, const HtmlFrame& copied, const std::string& where) {
    ASSERT_EQ(drawn.html, copied.html) << where;
    ASSERT_EQ(drawn.nodes.size(), copied.nodes.size()) << where;
    for (std::size_t i = 0; i < drawn.nodes.size(); ++i) {
        const auto &a = drawn.nodes[i], &b = copied.nodes[i];
        ASSERT_TRUE(a.id == b.id && a.parent == b.parent && a.start == b.start && a.end == b.end &&
                    a.keyed == b.keyed && a.shallow == b.shallow && a.subtree == b.subtree &&
                    a.firstChild == b.firstChild && a.nextSibling == b.nextSibling)
            << where << ": node " << i << " (" << a.id << ")";
        if (a.keyed)
            ASSERT_TRUE(copied.keys.mayHave(a.keyHash)) << where << ": key " << a.id;
    }
    // Each key once, none left over from the frame before.
    ASSERT_EQ(drawn.keys.size(), copied.keys.size()) << where;
}

// The ids of a line of frames are written once and viewed by the frames that copy them. Where one
// element takes a new long id every frame, the store starts afresh once it holds far more than a
// frame's own ids: its size stays bounded, and the rows copied over into the new store keep their
// ids after the frames of the old one are gone.
TEST(UiFrameDiff, FramesOfAScreenWhoseIdsKeepChangingKeepTheirIdsInABoundedStore) {
    std::vector<Element> rows;
    for (int i = 0; i < 200; ++i)
        rows.push_back(row(i, "payment " + std::to_string(i)));
    const auto base = window(rows);
    auto shown = renderFrame(base);
    int fresh = 0;
    for (int step = 0; step < 200; ++step) {
        auto tree = base; // the rows' lists shared with `base`, so copied from frame to frame
        tree.children[0].children[0].children[0].id = std::string(20000, 'a' + step % 26) + std::to_string(step);
        auto drawn = renderFrame(tree, &shown, false);
        auto copied = renderFrame(tree, &shown);
        const auto where = "step " + std::to_string(step);
        expectSameFrame(drawn, copied, where);
        ASSERT_LE(copied.ids->bytes(), 4 * copied.html.size() + (std::size_t{1} << 20) + 40000) << where;
        if (auto patches = diffFrames(shown, copied)) {
            ASSERT_EQ(applyPatches(shown, *patches), copied.html) << where;
        }
        fresh += copied.ids != shown.ids;
        shown = std::move(copied); // the frame before goes, and with it the old store once replaced
    }
    EXPECT_GE(fresh, 2);
}

// A frame drawn with the one before copies the lists both trees share (unchanged, as a shared
// list cannot change in place): it must be the very frame drawn anew, and patch the same.
TEST(UiFrameDiff, FramesThatCopyKeptListsAreTheFramesDrawnAnew) {
    std::mt19937 rng(7031);
    auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
    int nextId = 0;
    std::function<Element(int)> grow = [&](int depth) {
        const ElementKind kinds[] = {ElementKind::vstack, ElementKind::hstack, ElementKind::text, ElementKind::button};
        auto kind = depth > 3 ? ElementKind::text : kinds[pick(4)];
        auto e = make(kind, "e" + std::to_string(nextId++), "t" + std::to_string(pick(5)));
        if (kind != ElementKind::text)
            for (int i = pick(4); i > 0; --i)
                e.children.push_back(grow(depth + 1));
        if (kind == ElementKind::vstack && pick(4) == 0)
            e.backgrounds.push_back(grow(3));
        return e;
    };
    // Changes one element somewhere: only the lists on its path become the tree's own.
    std::function<void(Element&)> mutate = [&](Element& e) {
        if (!e.children.empty() && pick(4) > 0)
            return mutate(e.children[static_cast<std::size_t>(pick(static_cast<int>(e.children.size())))]);
        switch (pick(7)) {
        case 0: e.text += "x"; break;
        case 1: e.children.push_back(grow(3)); break;
        case 2: if (!e.children.empty()) e.children.erase(std::as_const(e.children).begin()); break;
        case 3: e.id = "e" + std::to_string(pick(nextId)); break; // may repeat an id of a kept list
        case 4: { // a subtree of elsewhere, shared as a reused view's output is
            const Element& root = e;
            if (!root.children.empty())
                e.children.push_back(root.children.front());
            break;
        }
        case 5: // a view behind it comes or goes
            if (e.backgrounds.empty())
                e.backgrounds.push_back(grow(3));
            else
                e.backgrounds.clear();
            break;
        default: e.enabled = !e.enabled; break;
        }
    };
    std::size_t copiedNodes = 0;
    for (int round = 0; round < 60; ++round) {
        std::vector<Element> rows;
        for (int i = pick(8) + 2; i > 0; --i)
            rows.push_back(grow(0));
        auto tree = window(rows);
        auto shown = renderFrame(tree);
        for (int step = 0; step < 12; ++step) {
            const Element before = tree; // holds the lists the new tree shares
            for (int n = pick(3) + 1; n > 0; --n)
                mutate(tree.children[0].children[0]);
            auto drawn = renderFrame(tree, &shown, false);
            auto copied = renderFrame(tree, &shown);
            const auto where = "round " + std::to_string(round) + " step " + std::to_string(step);
            expectSameFrame(drawn, copied, where);
            for (const auto& n : copied.nodes)
                copiedNodes += n.hashed;
            auto fromDrawn = diffFrames(shown, drawn);
            auto fromCopied = diffFrames(shown, copied);
            ASSERT_EQ(fromDrawn.has_value(), fromCopied.has_value()) << where;
            if (fromCopied) {
                ASSERT_EQ(applyPatches(shown, *fromCopied), drawn.html) << where;
            }
            shown = std::move(copied);
        }
    }
    EXPECT_GT(copiedNodes, 5000u); // most of each frame was copied, not drawn
}

} // namespace
} // namespace hvk

namespace hvk {
namespace {

// Rows as a cache of built views keeps them: a tree that puts them back shares their lists.
struct RowCache {
    std::vector<Element> rows;
    explicit RowCache(int n) {
        for (int i = 0; i < n; ++i)
            rows.push_back(row(i, "payment " + std::to_string(i)));
    }
};

// Rows in row elements made anew each frame, as a list wraps them; `marked` gets an attribute.
Element wrappedWindow(const std::vector<Element>& rows, std::size_t marked = SIZE_MAX) {
    std::vector<Element> wrapped;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        auto w = make(ElementKind::listRow, rows[i].id + "~row");
        if (i == marked)
            w.setAttribute("rowSeparator", "hidden");
        w.children.push_back(rows[i]);
        wrapped.push_back(std::move(w));
    }
    return window(std::move(wrapped));
}

std::size_t copiedNodeCount(const HtmlFrame& frame) {
    return static_cast<std::size_t>(
        std::count_if(frame.nodes.begin(), frame.nodes.end(), [](const auto& n) { return n.hashed; }));
}

// Each case changes the list (so its children are new) and maybe a reused row: the frame made
// from the one before must be the frame drawn anew, whatever kept its markup.
TEST(UiFrameDiff, RowsPutBackUnchangedKeepTheirMarkupAndOthersAreDrawn) {
    struct Case {
        const char* name;
        std::function<void(std::vector<Element>&)> change;
        std::size_t minCopied; // nodes that must have come from the frame before
    };
    const std::vector<Case> cases = {
        {"one row built again", [](auto& rows) { rows[10] = row(10, "changed"); }, 190 * 4},
        {"a row inserted", [](auto& rows) { rows.insert(rows.begin() + 5, row(900, "new")); }, 199 * 4},
        {"a row removed", [](auto& rows) { rows.erase(rows.begin() + 7); }, 199 * 4},
        {"a row moved",
         [](auto& rows) { std::rotate(rows.begin() + 3, rows.begin() + 4, rows.begin() + 90); }, 199 * 4},
        {"a modifier changes a reused row", [](auto& rows) { rows[20].opacity = 0.5; }, 199 * 4},
        {"a reused row's id changes", [](auto& rows) { rows[21].id = "other"; }, 199 * 4},
        {"a reused row gets an attribute",
         [](auto& rows) { rows[22].setAttribute("listRowSeparator", "hidden"); }, 199 * 4},
        {"a reused row gets a background",
         [](auto& rows) { rows[23].backgrounds.push_back(make(ElementKind::color, "bg")); }, 199 * 4},
        {"a reused row gets handlers", [](auto& rows) { rows[24].on().tap = [] {}; }, 199 * 4},
        {"a reused row is hidden", [](auto& rows) { rows[25].hidden = true; }, 199 * 4},
        {"a reused row's padding changes", [](auto& rows) { rows[26].padding.top = 3; }, 199 * 4},
        {"a reused row gets rounded corners", [](auto& rows) { rows[27].changeExtras().cornerRadius = 4; },
         199 * 4},
        {"a reused row gets a hint",
         [](auto& rows) { rows[28].changeExtras().accessibilityHint = "opens it"; }, 199 * 4},
        {"a new row repeats the id of a reused row's child",
         [](auto& rows) { rows.insert(rows.begin(), make(ElementKind::text, "row50t", "first")); }, 150 * 4},
        {"a new row repeats the id of a row after it",
         [](auto& rows) { rows.insert(rows.begin(), make(ElementKind::text, "row60", "first")); }, 150 * 4},
        {"a reused row twice", [](auto& rows) { rows.push_back(rows[30]); }, 199 * 4},
        {"rows made one accessibility element",
         [](auto& rows) {
             auto merged = make(ElementKind::vstack, "merged");
             merged.setAttribute("accessibilityElement", "combine");
             merged.children.push_back(rows[40]);
             rows[40] = std::move(merged);
         },
         150 * 4},
    };
    RowCache cache(200);
    for (bool wrapped : {false, true})
        for (const auto& c : cases) {
            auto build = [&](const std::vector<Element>& rows) { return wrapped ? wrappedWindow(rows) : window(rows); };
            const auto name = std::string(c.name) + (wrapped ? ", rows wrapped" : "");
            auto shown = renderFrame(build(cache.rows));
            auto rows = cache.rows;
            c.change(rows);
            const auto tree = build(rows);
            auto drawn = renderFrame(tree, &shown, false);
            auto copied = renderFrame(tree, &shown);
            expectSameFrame(drawn, copied, name);
            // Wrapped, each copied row brings its wrapper too.
            const auto minCopied = wrapped ? c.minCopied / 4 * 5 : c.minCopied;
            EXPECT_GE(copiedNodeCount(copied), minCopied) << name;
            // The frame made so keeps what it copied for the next one.
            auto again = renderFrame(build(rows), &copied);
            expectSameFrame(drawn, again, name + ", the frame after");
            EXPECT_GE(copiedNodeCount(again), minCopied) << name;
        }
}

// A screen copied whole in one frame and changed in the next (a pushed screen popped while its
// list reloads, an overlay over the list) keeps the rows inside it: they are copied again, not
// drawn, so the frame costs the same at 10 rows as at 2,000.
TEST(UiFrameDiff, WhatAnElementCopiedWholeHeldIsCopiedWhenItChangesTheFrameAfter) {
    struct Case {
        const char* name;
        std::function<void(Element&)> change; // of the screen around the list
    };
    const std::vector<Case> cases = {
        {"an attribute", [](Element& screen) { screen.setAttribute("colorScheme", "dark"); }},
        {"a cover over it", [](Element& screen) { screen.overlays.push_back(make(ElementKind::text, "cover", "busy")); }},
        {"an element beside the list", [](Element& screen) { screen.children.push_back(make(ElementKind::text, "note", "n")); }},
    };
    auto drawnAfterChange = [](int rows, const Case& c) {
        RowCache cache(rows);
        auto list = make(ElementKind::vstack, "list");
        list.children = cache.rows;
        auto screen = make(ElementKind::vstack, "screen");
        screen.children.push_back(list);
        auto layer = make(ElementKind::layer, "root");
        layer.children.push_back(screen);
        auto tree = make(ElementKind::window, "window");
        tree.children.push_back(layer);
        const Element held = tree; // as the views' caches hold the lists
        auto first = renderFrame(tree);
        auto same = renderFrame(tree, &first); // the screen copied whole
        c.change(tree.children[0].children[0]);
        auto changed = renderFrame(tree, &same);
        expectSameFrame(renderFrame(tree, &same, false), changed, c.name);
        auto patches = diffFrames(same, changed);
        EXPECT_TRUE(patches && applyPatches(same, *patches) == changed.html) << c.name;
        return changed.nodes.size() - copiedNodeCount(changed);
    };
    for (const auto& c : cases) {
        const auto small = drawnAfterChange(10, c), large = drawnAfterChange(2000, c);
        EXPECT_EQ(large, small) << c.name << ": drawn at 10 rows " << small << ", at 2,000 rows " << large;
    }
}

// One to three changes of the rows at random, of rows kept by the cache and of others.
void changeRowsAtRandom(std::vector<Element>& rows, const RowCache& cache, std::mt19937& rng, int& next) {
    auto pick = [&](std::size_t n) { return static_cast<std::size_t>(rng() % n); };
    for (int n = static_cast<int>(pick(3)) + 1; n > 0; --n) {
        const auto at = pick(rows.size());
        switch (pick(8)) {
        case 0:
            rows[at] = row(next++, "rebuilt");
            break;
        case 1:
            rows.insert(rows.begin() + static_cast<std::ptrdiff_t>(at), cache.rows[pick(cache.rows.size())]);
            break;
        case 2:
            if (rows.size() > 5)
                rows.erase(rows.begin() + static_cast<std::ptrdiff_t>(at));
            break;
        case 3:
            std::swap(rows[at], rows[pick(rows.size())]);
            break;
        case 4: // a modifier on a reused row
            rows[at].opacity = rows[at].opacity == 1 ? 0.5 : 1;
            break;
        case 5:
            rows[at].text += "x";
            break;
        case 6:
            rows[at] = make(ElementKind::text, rows[pick(rows.size())].id + "t", "dup");
            break;
        default:
            rows[at] = cache.rows[pick(cache.rows.size())];
            break;
        }
    }
}

// The trees of a seeded run of such changes; every other step the rows are wrapped, one wrapper
// changed.
struct RowWalk {
    std::mt19937 rng;
    RowCache cache{60};
    std::vector<Element> rows = cache.rows;
    int next = 1000;
    explicit RowWalk(unsigned seed)
        : rng(seed) {}
    Element step(int n) {
        changeRowsAtRandom(rows, cache, rng, next);
        return n % 2 ? wrappedWindow(rows, rng() % (rows.size() + 1)) : window(rows);
    }
};

// Over such a run, bare and wrapped: each frame made from the one before is the frame drawn anew.
TEST(UiFrameDiff, RandomRowChangesGiveTheFramesDrawnAnew) {
    RowWalk walk(4411);
    auto shown = renderFrame(window(walk.rows));
    std::size_t copied = 0, drawnNodes = 0;
    for (int step = 0; step < 400; ++step) {
        const auto tree = walk.step(step);
        auto drawn = renderFrame(tree, &shown, false);
        auto made = renderFrame(tree, &shown);
        expectSameFrame(drawn, made, "step " + std::to_string(step));
        copied += copiedNodeCount(made);
        drawnNodes += made.nodes.size();
        shown = std::move(made);
    }
    EXPECT_GT(copied, drawnNodes / 2); // most rows came from the frame before
}

// The device makes each frame from the one shown, which gives its kept entries up to it instead
// of sharing them, into the buffers of the frame it let go last. Over a seeded run of list
// changes, bare and wrapped, that frame must be the one a sharing copy and a whole drawing make
// (no markup, node or key of the buffers' last frame left in it); the frame that gave its entries
// up must still patch into it, and a frame made from it a second time (as when a render changed
// nothing and its frame is dropped) must be the same frame too, drawn where it would have been
// copied.
TEST(UiFrameDiff, AFrameThatGivesItsKeptEntriesUpStillPatchesAndDrawsTheSameFrames) {
    RowWalk walk(4412);
    auto shown = renderFrame(window(walk.rows));
    HtmlFrame spare, before;
    std::size_t taken = 0, given = 0, reused = 0;
    for (int step = 0; step < 300; ++step) {
        const auto tree = walk.step(step);
        const auto where = "step " + std::to_string(step);
        const auto drawn = renderFrame(tree, &shown, false);
        const auto shared = renderFrame(tree, &shown);
        expectSameFrame(drawn, shared, where + ", shared");
        const auto* buffer = spare.html.data();
        const bool fits = spare.html.capacity() >= drawn.html.size() + drawn.html.size() / 8;
        auto made = renderNextFrame(tree, shown, &spare);
        expectSameFrame(drawn, made, where + ", taken");
        if (fits) {
            ASSERT_EQ(made.html.data(), buffer) << where << ": drawn into the buffer let go";
            ++reused;
        }
        taken += copiedNodeCount(made);
        const auto patches = diffFrames(shown, made);
        ASSERT_EQ(patches.has_value(), diffFrames(shown, drawn).has_value()) << where;
        if (patches) {
            ASSERT_EQ(applyPatches(shown, *patches), made.html) << where;
        }
        for (const auto& r : walk.cache.rows) {
            const auto* key = r.children.storage().get();
            if (const auto* element = shown.keptElements.find(key))
                given += element->element == nullptr;
            if (const auto* list = shown.kept.find(key))
                given += list->list == nullptr;
        }
        expectSameFrame(drawn, renderNextFrame(tree, shown), where + ", again from the frame that gave");
        keepBuffers(before, spare);
        before = std::move(shown);
        shown = std::move(made);
    }
    EXPECT_GT(taken, 300u * 40); // most rows still came from the frame before
    EXPECT_GT(given, 300u * 10); // ... and their entries moved instead of being shared
    EXPECT_GT(reused, 200u);     // ... and most frames were drawn into a frame's buffers
}

// A frame that cannot copy from the one before (its sheet full) draws into the spare buffers too:
// with none of the keys those held.
TEST(UiFrameDiff, AFrameDrawnWholeIntoSpareBuffersHoldsOnlyItsOwnKeys) {
    RowWalk walk(4413);
    auto shown = renderFrame(window(walk.rows));
    auto other = renderFrame(walk.step(1), &shown);
    HtmlFrame spare;
    keepBuffers(other, spare);
    const auto* buffer = spare.html.data();
    shown.styles->rules.resize(htmlStyleSheetCapacity);
    const auto tree = window(walk.rows);
    const auto drawn = renderFrame(tree);
    auto made = renderNextFrame(tree, shown, &spare);
    EXPECT_NE(made.styles, shown.styles) << "a fresh sheet";
    EXPECT_EQ(made.html.data(), buffer);
    expectSameFrame(drawn, made, "drawn whole");
}

// The buffers of a long list's frame are not kept once the screen is small: a small screen's
// frames would otherwise hold them for good.
TEST(UiFrameDiff, BuffersFarLargerThanTheScreenNeedsAreLetGo) {
    std::vector<Element> rows;
    for (int i = 0; i < 3000; ++i)
        rows.push_back(row(i, "booking " + std::to_string(i)));
    auto large = renderFrame(window(rows));
    rows.resize(3);
    auto small = renderFrame(window(rows), &large);
    HtmlFrame spare;
    keepBuffers(large, spare);
    const auto* buffer = spare.html.data();
    ASSERT_GT(spare.html.capacity(), 20 * small.html.size());
    auto next = renderNextFrame(window(rows), small, &spare);
    EXPECT_NE(next.html.data(), buffer);
    EXPECT_LT(next.html.capacity(), 4 * small.html.size() + (std::size_t{1} << 16));
    expectSameFrame(renderFrame(window(rows), &small, false), next, "a small frame");
}

} // namespace
} // namespace hvk

namespace hvk {
namespace {

// Keys added and taken out at random, many of them crowding the same slots: the index holds
// exactly those added more often than taken out.
TEST(UiFrameDiff, TheKeyIndexHoldsWhatWasAddedAndNotTakenOut) {
    std::mt19937_64 rng(660001);
    HtmlKeyIndex index;
    std::map<std::uint64_t, int> counts;
    std::vector<std::uint64_t> pool;
    for (int i = 0; i < 300; ++i)
        pool.push_back(i % 3 == 0 ? static_cast<std::uint64_t>(i) : rng()); // small ones, 0 among them
    for (int step = 0; step < 20000; ++step) {
        const auto hash = pool[rng() % pool.size()];
        if (rng() % 5 < 3) {
            index.add(hash);
            ++counts[hash];
        } else if (counts[hash] > 0) {
            index.remove(hash);
            --counts[hash];
        }
        if (step % 97 == 0) {
            std::size_t held = 0;
            for (auto [h, n] : counts) {
                ASSERT_EQ(index.mayHave(h), n > 0 || (h == 0 && counts[1] > 0) || (h == 1 && counts[0] > 0))
                    << "step " << step << " hash " << h;
                held += static_cast<std::size_t>(n);
            }
            ASSERT_EQ(index.size(), held) << "step " << step;
        }
    }
}

// A row inserted into a long list whose other rows keep their markup: the patch inserts it,
// rebuilds the page exactly, and the keys the frame and the diff go through are those of what
// changed, as many at 5,000 rows as at 100.
TEST(UiFrameDiff, ARowInsertedCostsNoWorkOnTheOtherRowsKeys) {
    std::map<int, std::size_t> work;
    for (int count : {100, 5000}) {
        RowCache cache(count);
        auto rows = cache.rows;
        auto shown = renderFrame(window(rows));
        for (int step = 0; step < 3; ++step) {
            rows.insert(rows.begin() + count / 2 + step, row(count + step, "new"));
            const auto tree = window(rows);
            const auto from = keyIndexWork();
            auto next = renderFrame(tree, &shown);
            auto patches = diffFrames(shown, next);
            work[count] = keyIndexWork() - from;
            ASSERT_TRUE(patches) << count;
            ASSERT_EQ(patches->size(), 1u) << count;
            EXPECT_EQ((*patches)[0].kind, HtmlPatch::Kind::insert) << count;
            ASSERT_EQ(applyPatches(shown, *patches), next.html) << count;
            expectSameFrame(renderFrame(tree, &shown, false), next, std::to_string(count));
            shown = std::move(next);
        }
    }
    EXPECT_LE(work[5000], work[100]);
    EXPECT_LT(work[100], 100u);
}

} // namespace
} // namespace hvk

namespace hvk {
namespace {

Element screenWith(std::string id, std::vector<Element> content) {
    auto s = make(ElementKind::navigationScreen, std::move(id));
    s.children = std::move(content);
    return s;
}

// A seeded walk over a long list in a navigation stack: screens pushed and popped, sheets,
// alerts and covers (some with screens of their own) presented, closing and dismissed in any
// order, rows changed under them. Every step is a small patch, never the whole page, and the
// patched page is the frame drawn anew.
TEST(UiFrameDiff, AWalkOfLayersAndPopsOverALongListIsSmallPatches) {
    std::mt19937 rng(660002);
    auto pick = [&](std::size_t n) { return static_cast<std::size_t>(rng() % n); };
    std::vector<Element> rows;
    for (int i = 0; i < 300; ++i)
        rows.push_back(row(i, "payment " + std::to_string(i)));
    auto list = make(ElementKind::vstack, "list");
    list.children = std::move(rows);
    auto stack = make(ElementKind::navigationStack, "nav");
    stack.children.push_back(screenWith("home", {std::move(list)}));
    auto root = make(ElementKind::layer, "root");
    root.children.push_back(std::move(stack));
    auto tree = make(ElementKind::window, "window");
    tree.children.push_back(std::move(root));

    // The navigation stack of layer `i` of the window (0: the list's), or none.
    auto stackOf = [&](std::size_t i) -> Element* {
        auto& layer = tree.children[i];
        return !layer.children.empty() && layer.children.front().kind == ElementKind::navigationStack
                   ? &layer.children.front()
                   : nullptr;
    };
    const char* presentations[] = {"sheet", "alert", "fullScreenCover"};
    int next = 0;
    std::map<std::string, int> steps;
    auto shown = renderFrame(tree);
    for (int step = 0; step < 200; ++step) {
        const auto layers = tree.children.size();
        const auto top = layers - 1;
        std::string name;
        switch (pick(7)) {
        case 0: { // a layer presented, a sheet maybe with screens of its own
            const auto id = "layer" + std::to_string(next++);
            auto layer = presented(id, presentations[pick(3)], "layer " + id);
            if (*layer.attribute("presentation") != "alert" && pick(2)) {
                auto inner = make(ElementKind::navigationStack, id + "nav");
                inner.children.push_back(screenWith(id + "s0", {make(ElementKind::text, id + "s0t", "first")}));
                layer.children.front() = std::move(inner);
            }
            tree.children.push_back(std::move(layer));
            name = "present";
            break;
        }
        case 1: // a layer starts to close
            if (top == 0 || tree.children[top].attribute("closing"))
                continue;
            tree.children[top].setAttribute("closing", "true");
            name = "closing";
            break;
        case 2: // a layer dismissed, the top one or one under it
            if (top == 0)
                continue;
            tree.children.erase(tree.children.begin() + static_cast<std::ptrdiff_t>(1 + pick(top)));
            name = "dismiss";
            break;
        case 3: { // a screen pushed on the list's stack or a layer's
            auto* nav = stackOf(pick(2) ? top : 0);
            if (!nav || nav->children.size() >= 5)
                continue;
            const auto id = nav->id + "s" + std::to_string(next++);
            nav->children.push_back(screenWith(id, {make(ElementKind::text, id + "t", "details " + id)}));
            name = "push";
            break;
        }
        case 4: { // the top screen popped
            auto* nav = stackOf(pick(2) ? top : 0);
            if (!nav || nav->children.size() < 2)
                continue;
            nav->children.pop_back();
            name = "pop";
            break;
        }
        default: { // a row changed under what lies over it
            auto& changed = stackOf(0)->children.front().children.front().children[pick(300)];
            changed.children.front().text += "x";
            name = "row";
            break;
        }
        }
        ++steps[name];
        const auto where = "step " + std::to_string(step) + " (" + name + ")";
        auto drawn = renderFrame(tree, &shown, false);
        auto copied = renderFrame(tree, &shown);
        expectSameFrame(drawn, copied, where);
        auto patches = diffFrames(shown, copied);
        ASSERT_TRUE(patches) << where << ": sent as the whole page of " << copied.html.size() << " bytes";
        std::size_t bytes = 0;
        for (const auto& p : *patches)
            bytes += p.html.size() + p.id.size() + p.before.size();
        EXPECT_LT(bytes, 2000u) << where;
        ASSERT_EQ(applyPatches(shown, *patches), drawn.html) << where;
        shown = std::move(copied);
    }
    for (const char* kind : {"present", "closing", "dismiss", "push", "pop", "row"})
        EXPECT_GT(steps[kind], 10) << kind;
}

} // namespace
} // namespace hvk
