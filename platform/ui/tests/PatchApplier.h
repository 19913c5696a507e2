/*
 * Replays patches on the markup of one frame and gives back the markup that results.
 * applyPatches() has PatchedPage parse the frame into a tree of MarkupNode, apply() finds its
 * targets there by their data-k keys, and html() writes the tree out. The patches share one tree,
 * so each sees what the earlier ones left and their order matters; the first that fails ends the
 * run. Tags are kept as the text they were read from, so parts no patch touches are written
 * exactly as they came.
 */
#pragma once
// What the page does with a patch, on a small document model: the frame's markup parsed into
// elements and text, each operation applied as web/display.js applies it, the result written
// out again. Any operation the page could not apply fails the test.
#include "ui/HtmlRenderer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace hvk::test {

// A text run, an element, or the bare holder at the top of a parse, which has neither text nor
// tag. Children are owned by their parent; `parent` is a plain back pointer that must be set anew
// whenever a node changes place.
struct MarkupNode {
    std::string text;    // a text run; empty for an element
    std::string openTag; // "<div ...>" for an element
    std::string name;
    // Set when the parser meets the closing tag, so `<br>` or `<path/>` is written back without
    // one.
    bool hasEnd = false;
    MarkupNode* parent = nullptr;
    std::vector<std::unique_ptr<MarkupNode>> children;

    bool isElement() const { return !openTag.empty(); }
    // Gives an empty string for an element without a key. In `<div data-k="a7">` the match is at
    // 4, the value starts at 4 + 9 = 13 and the next quote is at 15, which gives "a7".
    std::string key() const {
        auto at = openTag.find(" data-k=\"");
        if (at == std::string::npos)
            return {};
        at += 9;
        return openTag.substr(at, openTag.find('"', at) - at);
    }
    void write(std::string& out) const {
        if (!isElement()) {
            out += text;
            return;
        }
        out += openTag;
        for (const auto& c : children)
            c->write(out);
        if (hasEnd)
            out += "</" + name + ">";
    }
};

// These HTML elements have no closing tag. Without this check the parser would take what follows
// them as their children.
inline bool isVoidTag(std::string_view name) {
    for (std::string_view v : {"area", "base", "br", "col", "embed", "hr", "img", "input", "link", "meta", "source",
                               "track", "wbr"})
        if (v == name)
            return true;
    return false;
}

/// The nodes `html` parses into, under `into`; false for markup that does not nest.
inline bool parseMarkup(std::string_view html, MarkupNode& into) {
    MarkupNode* at = &into;
    std::size_t i = 0;
    while (i < html.size()) {
        if (html[i] != '<') {
            // With no further '<' the search gives npos, which min() cuts to the length so that
            // trailing text ends with the markup.
            auto next = std::min(html.find('<', i), html.size());
            auto node = std::make_unique<MarkupNode>();
            node->text = std::string(html.substr(i, next - i));
            node->parent = at;
            at->children.push_back(std::move(node));
            i = next;
            continue;
        }
        // The first '>' ends the tag, so an attribute value must not contain a bare one.
        auto close = html.find('>', i);
        if (close == std::string_view::npos)
            return false;
        std::string_view tag = html.substr(i, close + 1 - i);
        i = close + 1;
        if (tag.starts_with("</")) {
            auto name = tag.substr(2, tag.size() - 3);
            // A closing tag must name the innermost open element, and at the top there is none to
            // close.
            if (at == &into || at->name != name)
                return false;
            at->hasEnd = true;
            at = at->parent;
            continue;
        }
        auto node = std::make_unique<MarkupNode>();
        node->openTag = std::string(tag);
        // The name ends at the first space, slash or bracket: `<br/>` has its slash at 3, so the
        // name is the two characters "br".
        auto end = tag.find_first_of(" />", 1);
        node->name = std::string(tag.substr(1, end - 1));
        node->parent = at;
        // The pointer stays good after the move below, since only ownership changes hands and the
        // node stays where it is.
        auto* raw = node.get();
        at->children.push_back(std::move(node));
        if (!isVoidTag(raw->name) && !tag.ends_with("/>"))
            at = raw;
    }
    // An element left open leaves `at` below the top, and the parse fails.
    return at == &into;
}

class PatchedPage {
public:
    // Markup that does not nest is recorded as a failure, but the page goes on with what was
    // parsed until then.
    explicit PatchedPage(std::string_view html) { EXPECT_TRUE(parseMarkup(html, root_)) << html; }

    std::string html() const {
        std::string out;
        for (const auto& c : root_.children)
            c->write(out);
        return out;
    }

    /// Applies one operation; false (with a failure) when the page would have to resynchronise.
    bool apply(const HtmlPatch& p) {
        using Kind = HtmlPatch::Kind;
        switch (p.kind) {
        case Kind::replace: {
            auto* target = keyed(p.id);
            auto node = single(p.html);
            if (!target || !node)
                return fail("replace", p);
            auto& slot = slotOf(*target);
            // The parent is read first because the assignment below destroys the target.
            node->parent = target->parent;
            slot = std::move(node);
            return true;
        }
        case Kind::attributes: {
            auto* target = keyed(p.id);
            if (!target || p.html.empty() || p.html.back() != '>')
                return fail("attributes", p);
            // The patch carries the whole opening tag and the children stay. `name` is not
            // changed, so the closing tag is still written with the old one.
            target->openTag = std::string(p.html);
            return true;
        }
        case Kind::remove: {
            auto* target = keyed(p.id);
            if (!target)
                return fail("remove", p);
            detach(*target);
            return true;
        }
        case Kind::insert:
        case Kind::move: {
            // The container is found before a moved node is taken out, so the path counts that
            // node at its old place.
            auto* container = containerOf(p);
            if (!container)
                return fail("container of", p);
            std::unique_ptr<MarkupNode> node;
            if (p.kind == Kind::insert) {
                node = single(p.html);
                // The new element must carry the key the patch names, and no element on the page
                // may have it yet.
                if (!node || node->key() != p.id || keyed(p.id))
                    return fail("insert", p);
            } else {
                auto* target = keyed(p.id);
                if (!target)
                    return fail("move", p);
                node = detach(*target);
            }
            auto& list = container->children;
            // Taken only after the detach above, which may erase from this same list and make
            // earlier iterators invalid. With no `before` key the node goes last.
            auto where = list.end();
            if (!p.before.empty()) {
                where = std::find_if(list.begin(), list.end(), [&](auto& c) { return c->key() == p.before; });
                if (where == list.end())
                    return fail("sibling of", p);
            }
            node->parent = container;
            list.insert(where, std::move(node));
            return true;
        }
        }
        return false;
    }

    bool applyAll(const std::vector<HtmlPatch>& patches) {
        for (const auto& p : patches)
            if (!apply(p))
                return false;
        return true;
    }

private:
    MarkupNode root_;

    bool fail(const char* what, const HtmlPatch& p) {
        ADD_FAILURE() << "the page cannot apply " << what << " " << p.id;
        return false;
    }
    MarkupNode* keyed(const std::string& key) { return find(root_, key); }
    // Goes depth first in document order and returns the first match. Text is skipped, and `in`
    // itself is not compared.
    static MarkupNode* find(MarkupNode& in, const std::string& key) {
        for (auto& c : in.children) {
            if (!c->isElement())
                continue;
            if (c->key() == key)
                return c.get();
            if (auto* inner = find(*c, key))
                return inner;
        }
        return nullptr;
    }
    // Starts at the keyed parent and goes down one level per index, counting elements only: among
    // a text, `<a>` and `<b>`, index 1 is `<b>`. An empty path gives the keyed element itself, an
    // index past the end gives null.
    MarkupNode* containerOf(const HtmlPatch& p) {
        auto* at = keyed(p.parent);
        for (int index : p.path) {
            if (!at)
                return nullptr;
            MarkupNode* next = nullptr;
            int n = 0;
            for (auto& c : at->children)
                if (c->isElement() && n++ == index)
                    next = c.get();
            at = next;
        }
        return at;
    }
    // Accepts exactly one element, with not even white space beside it. The result's `parent`
    // still points to the local holder, so the caller must set it before use.
    static std::unique_ptr<MarkupNode> single(std::string_view html) {
        MarkupNode holder;
        if (!parseMarkup(html, holder) || holder.children.size() != 1 || !holder.children[0]->isElement())
            return nullptr;
        return std::move(holder.children[0]);
    }
    // Returns the owning pointer inside the parent's list, so assigning to it swaps the node in
    // place. The node must be attached to a parent.
    static std::unique_ptr<MarkupNode>& slotOf(MarkupNode& node) {
        auto& list = node.parent->children;
        return *std::find_if(list.begin(), list.end(), [&](auto& c) { return c.get() == &node; });
    }
    // Hands the node with all below it to the caller; dropping the result, as a remove does,
    // destroys them. `parent` keeps its old value until the caller sets it.
    static std::unique_ptr<MarkupNode> detach(MarkupNode& node) {
        auto& list = node.parent->children;
        auto it = std::find_if(list.begin(), list.end(), [&](auto& c) { return c.get() == &node; });
        auto owned = std::move(*it);
        list.erase(it);
        return owned;
    }
};

/// The markup of the page showing `before` once `patches` are applied; empty when one failed.
inline std::string applyPatches(const HtmlFrame& before, const std::vector<HtmlPatch>& patches) {
    PatchedPage page(before.html);
    return page.applyAll(patches) ? page.html() : std::string();
}

} // namespace hvk::test
