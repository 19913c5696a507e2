// Children shared between copies of an element: a change to one copy never shows in another,
// and positions taken before the change still say where it lands.
#include "ui/Element.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace hvk {
namespace {

Element leaf(std::string id) {
    Element e;
    e.kind = ElementKind::text;
    e.id = std::move(id);
    return e;
}

std::string ids(const ElementList& list) {
    std::string out;
    for (const auto& e : list)
        out += e.id + ",";
    return out;
}

Element parentOf(std::vector<std::string> children) {
    Element p;
    p.kind = ElementKind::vstack;
    p.id = "p";
    for (auto& c : children)
        p.children.push_back(leaf(c));
    return p;
}

TEST(UiElementList, CopiesShareUntilOneChanges) {
    auto original = parentOf({"a", "b", "c"});
    const Element copy = original;
    EXPECT_EQ(copy.children.storage(), original.children.storage());

    // Reading through a const element keeps the sharing; changing makes the list its own.
    EXPECT_EQ(std::as_const(original).children[1].id, "b");
    EXPECT_EQ(copy.children.storage(), original.children.storage());
    original.children[1].text = "changed";
    EXPECT_NE(copy.children.storage(), original.children.storage());
    EXPECT_EQ(copy.children[1].text, "");
    EXPECT_EQ(original.children[1].text, "changed");

    // A grandchild changed through the copy of a copy leaves both others alone.
    auto deep = parentOf({"x"});
    deep.children[0].children.push_back(leaf("y"));
    Element second = deep, third = second;
    third.children[0].children[0].text = "third";
    EXPECT_EQ(deep.children[0].children[0].text, "");
    EXPECT_EQ(second.children[0].children[0].text, "");
    EXPECT_EQ(third.children[0].children[0].text, "third");
}

TEST(UiElementList, EditsOfASharedListLandWhereTheirPositionsSaid) {
    struct Case {
        const char* name;
        void (*edit)(ElementList&);
        const char* expected;
    };
    const Case cases[] = {
        {"erase one", [](ElementList& l) { l.erase(std::as_const(l).begin() + 1); }, "a,c,"},
        {"erase a range", [](ElementList& l) { l.erase(std::as_const(l).begin(), std::as_const(l).begin() + 2); }, "c,"},
        {"insert one", [](ElementList& l) { l.insert(std::as_const(l).begin() + 1, leaf("n")); }, "a,n,b,c,"},
        {"insert itself", [](ElementList& l) { l.insert(std::as_const(l).end(), std::as_const(l).begin(), std::as_const(l).end()); },
         "a,b,c,a,b,c,"},
        {"append", [](ElementList& l) { l.emplace_back(leaf("z")); }, "a,b,c,z,"},
        {"pop", [](ElementList& l) { l.pop_back(); }, "a,b,"},
        {"resize", [](ElementList& l) { l.resize(1); }, "a,"},
        {"clear", [](ElementList& l) { l.clear(); }, ""},
        {"assign", [](ElementList& l) { l = std::vector<Element>{leaf("v")}; }, "v,"},
    };
    for (const auto& c : cases) {
        auto changed = parentOf({"a", "b", "c"});
        const Element kept = changed;
        c.edit(changed.children);
        EXPECT_EQ(ids(changed.children), c.expected) << c.name;
        EXPECT_EQ(ids(kept.children), "a,b,c,") << c.name << ": the copy changed too";
    }
}

TEST(UiElementList, BuildersAppendThroughTheVectorTheyAreGiven) {
    auto e = parentOf({"a"});
    const Element kept = e;
    std::vector<Element>& items = e.children; // what a build appends to
    items.push_back(leaf("b"));
    EXPECT_EQ(ids(e.children), "a,b,");
    EXPECT_EQ(ids(kept.children), "a,");
    const Element empty;
    EXPECT_TRUE(empty.children.empty());
    EXPECT_EQ(empty.children.begin(), empty.children.end());
}

std::string entries(const Element& e) {
    std::string out;
    for (const auto& [key, value] : e.attributes)
        out += key + "=" + value + ",";
    return out;
}

// The attributes are shared between copies like the children: each edit lands in the copy it was
// made on, in the order of the names, and never in the other copy.
TEST(UiElementList, AWatchSeesItsListGoAndNeverTakesAnotherForIt) {
    using Watch = detail::CountedWatch<std::vector<Element>>;
    auto list = parentOf({"a", "b"}).children;
    const Watch watch(list.storage());
    auto copy = list;
    EXPECT_TRUE(watch.watches(list.storage()));
    EXPECT_TRUE(watch.watches(copy.storage())) << "a copy holds the very same list";
    list.clear();
    EXPECT_FALSE(watch.expired()) << "the copy still holds it";
    copy.push_back(leaf("c"));
    EXPECT_TRUE(watch.watches(copy.storage())) << "its one holder changes it in place";
    copy = parentOf({"e"}).children;
    EXPECT_TRUE(watch.expired());
    for (int round = 0; round < 20; ++round) {
        // Made and dropped while the watch stands: none of them is taken for the one watched.
        const auto later = parentOf({"d"}).children;
        EXPECT_FALSE(watch.watches(later.storage())) << "round " << round;
    }
    EXPECT_EQ(ids(copy), "e,");
}

TEST(UiElementAttributes, EditsOfSharedAttributesLandInTheirCopyInTheOrderOfTheNames) {
    struct Case {
        const char* name;
        void (*edit)(Element&);
        const char* expected;
    };
    const Case cases[] = {
        {"set a new one", [](Element& e) { e.setAttribute("b", "2"); }, "a=1,b=2,c=3,"},
        {"set one again", [](Element& e) { e.setAttribute("c", "9"); }, "a=1,c=9,"},
        {"first and last", [](Element& e) { e.setAttribute("0", "x"), e.setAttribute("z", "y"); },
         "0=x,a=1,c=3,z=y,"},
        {"insert one that is there",
         [](Element& e) {
             e.attributes.insert({"a", "new"});
         },
         "a=1,c=3,"},
        {"insert a new one",
         [](Element& e) {
             e.attributes.insert({"b", "new"});
         },
         "a=1,b=new,c=3,"},
        {"erase by name", [](Element& e) { EXPECT_EQ(e.attributes.erase("a"), 1u); }, "c=3,"},
        {"erase one that is not there", [](Element& e) { EXPECT_EQ(e.attributes.erase("b"), 0u); },
         "a=1,c=3,"},
        {"erase where a read found it",
         [](Element& e) { e.attributes.erase(std::as_const(e).attributes.find("c")); }, "a=1,"},
        {"change where a search found it",
         [](Element& e) {
             auto it = e.attributes.find("a");
             ASSERT_NE(it, e.attributes.end());
             it->second = "changed";
         },
         "a=changed,c=3,"},
    };
    for (const auto& c : cases) {
        Element changed;
        changed.setAttribute("c", "3");
        changed.setAttribute("a", "1");
        const Element kept = changed;
        c.edit(changed);
        EXPECT_EQ(entries(changed), c.expected) << c.name;
        EXPECT_EQ(entries(kept), "a=1,c=3,") << c.name << ": the copy changed too";
        const bool unchanged = std::string(c.expected) == "a=1,c=3,";
        EXPECT_EQ(changed.attributes == kept.attributes, unchanged) << c.name;
        // An edit that changes nothing leaves the list shared, not copied.
        if (unchanged)
            EXPECT_EQ(&*std::as_const(changed).attributes.begin(), &*kept.attributes.begin())
                << c.name << ": copied for nothing";
    }

    // An element without attributes finds none, also by a search that may change them.
    Element none;
    EXPECT_EQ(none.attributes.find("a"), none.attributes.end());
    EXPECT_EQ(none.attribute("a"), nullptr);
    EXPECT_TRUE(none.attributes == Element().attributes);
    none.setAttribute("a", "1");
    ASSERT_NE(none.attribute("a"), nullptr);
    EXPECT_EQ(*none.attribute("a"), "1");
}

} // namespace
} // namespace hvk
