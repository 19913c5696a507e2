#pragma once
// The element tree as HTML for the device page (classes of web/base.css). All text and
// attribute values are escaped; design tokens become CSS variables.
#include "ui/Element.h"

#include <functional>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace hvk {

/// The page as one standalone document: every element's looks in its own `style` attribute.
std::string renderHtml(const Element& root);
void renderHtml(const Element& root, std::string& out);

/// The looks of the elements of a line of frames, one rule per distinct declaration text: an
/// element's markup names its rule by the class `_<index in base 36>`, followed by the marker
/// classes the page's style sheets select on (see web/base.css). Rules are only ever added, so
/// the markup of an earlier frame of the line stays valid.
struct HtmlStyleSheet {
    struct TransparentHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view text) const noexcept { return std::hash<std::string_view>{}(text); }
    };
    std::uint64_t generation = 0; // a new one for each sheet started afresh
    std::vector<std::string> rules;   // declarations, as CSS
    std::vector<std::string> classes; // of each rule: its own class, then its markers
    std::unordered_map<std::string, std::uint32_t, TransparentHash, std::equal_to<>> index; // by declarations as written
};
/// Past this many rules the next frame starts a fresh sheet (and is sent whole): looks that keep
/// changing (a drag, an animation) would grow it without end.
inline constexpr std::size_t htmlStyleSheetCapacity = 4096;

/// The keys of a frame's elements by their hashes (`HtmlFrame::Node::keyHash`), each counted. It
/// may take a key for one of the frame's (two hashes alike): never the other way round.
class HtmlKeyIndex {
public:
    bool mayHave(std::uint64_t hash) const noexcept;
    void add(std::uint64_t hash);
    void remove(std::uint64_t hash);
    /// Keys held, each as often as it was added.
    std::size_t size() const noexcept { return count_; }

private:
    struct Slot {
        std::uint64_t hash = 0; // 0: free
        std::uint32_t count = 0;
    };
    std::size_t find(std::uint64_t hash) const noexcept;
    void grow();
    std::vector<Slot> slots_;
    std::size_t used_ = 0, count_ = 0;
};

/// A frame's kept entries by the storage they are kept for. Open addressing: a frame that carries
/// most entries of the one before (a long list with one row changed) makes one allocation for
/// them, not one per entry, and frees them as one.
template <class Value>
class HtmlKeptMap {
public:
    const Value* find(const void* key) const noexcept {
        if (slots_.empty())
            return nullptr;
        const auto& slot = slots_[slotOf(key)];
        return slot.key ? &slot.value : nullptr;
    }
    Value* find(const void* key) noexcept {
        return const_cast<Value*>(static_cast<const HtmlKeptMap&>(*this).find(key));
    }
    void insert_or_assign(const void* key, Value value) {
        if (4 * (size_ + 1) > 3 * slots_.size())
            grow(slots_.empty() ? 16 : 2 * slots_.size());
        auto& slot = slots_[slotOf(key)];
        if (!slot.key) {
            slot.key = key;
            ++size_;
        }
        slot.value = std::move(value);
    }
    /// Room for `count` entries without growing.
    void reserve(std::size_t count) {
        std::size_t capacity = 16;
        while (4 * count > 3 * capacity)
            capacity *= 2;
        if (capacity > slots_.size())
            grow(capacity);
    }
    std::size_t size() const noexcept { return size_; }
    /// Asks for the memory where `key` would be found: a frame that carries thousands of entries
    /// of the one before looks them up one after another, each in memory of its own.
    void prefetch(const void* key) const noexcept {
        if (slots_.empty())
            return;
        const auto* at = reinterpret_cast<const char*>(&slots_[home(key)]);
        __builtin_prefetch(at);
        __builtin_prefetch(at + sizeof(Slot) - 1);
    }

private:
    struct Slot {
        const void* key = nullptr; // null: free
        Value value{};
    };
    std::size_t home(const void* key) const noexcept {
        auto h = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(key));
        h ^= h >> 33;
        h *= 0xff51afd7ed558ccdULL;
        h ^= h >> 33;
        return static_cast<std::size_t>(h) & (slots_.size() - 1);
    }
    std::size_t slotOf(const void* key) const noexcept {
        const auto mask = slots_.size() - 1;
        for (auto i = home(key);; i = (i + 1) & mask)
            if (slots_[i].key == key || !slots_[i].key)
                return i;
    }
    void grow(std::size_t capacity) {
        auto old = std::exchange(slots_, std::vector<Slot>(capacity));
        for (auto& slot : old)
            if (slot.key)
                slots_[slotOf(slot.key)] = std::move(slot);
    }
    std::vector<Slot> slots_; // a power of two of them, at most three quarters used
    std::size_t size_ = 0;
};

/// The node ids of a line of frames, each written once: a node copied into the next frame takes
/// its id along as a view instead of a copy of its own. Ids are only ever added; a frame starts
/// a new store once the old one holds far more than its own ids.
class HtmlIdStore {
public:
    std::string_view add(std::string_view id);
    /// Bytes of ids written so far.
    std::size_t bytes() const noexcept { return bytes_; }

private:
    std::vector<std::unique_ptr<char[]>> blocks_;
    std::size_t used_ = 0, capacity_ = 0; // of the last block
    std::size_t bytes_ = 0;
};

/// A rendered frame and where each element's markup lies in it, so that the next frame can be
/// sent as the elements that changed. An element whose first tag carries `data-k="<id>"` can be
/// replaced on the page by itself.
struct HtmlFrame {
    // The words first, then the small fields side by side: a long list's frames hold one node for
    // each of its elements.
    struct Node {
        std::string_view id; // in the frame's `ids`
        std::size_t start = 0, end = 0; // its markup: html[start, end)
        std::uint64_t shallow = 0;      // its own markup, its children by id only
        std::uint64_t subtree = 0;      // everything
        std::uint64_t keyHash = 0;      // of its id, when keyed
        int parent = -1;
        int firstChild = -1, nextSibling = -1;
        bool keyed = false;
        bool hashed = false; // taken over with its hashes from the frame before
    };
    /// The markup of an element list that is shared (kept by a cache of the views as well as by
    /// the tree), and so unchanged while the next frame has it too.
    struct KeptList {
        ElementList::Storage list; // holds it shared: it cannot change in place
        std::size_t firstNode = 0, nodeCount = 0;
        std::size_t start = 0, end = 0;
    };
    /// The markup of an element whose children list is shared, with a copy of the element: the
    /// next frame copies it for an element equal to that copy with the very same lists.
    struct KeptElement {
        std::shared_ptr<const Element> element; // holds its lists shared too
        std::size_t firstNode = 0, nodeCount = 0;
        std::size_t start = 0, end = 0;
    };
    std::string html;
    /// Its nodes' ids, shared with the frames made from it.
    std::shared_ptr<HtmlIdStore> ids;
    /// The rules its markup names: the first `styleCount` of the sheet, shared with the frames
    /// made from it.
    std::shared_ptr<HtmlStyleSheet> styles;
    std::size_t styleCount = 0;
    std::vector<Node> nodes; // in document order; the root first
    /// The keys of its nodes: the frame before's, less what it did not copy, with what it drew.
    HtmlKeyIndex keys;
    HtmlKeptMap<KeptList> kept;
    HtmlKeptMap<KeptElement> keptElements; // by the children's storage
    /// Elements made anew around one element (a list's row), by that element's children storage.
    HtmlKeptMap<KeptElement> keptWrappers;
    /// Where the entries of the three maps above begin, in node order: a range copied into the
    /// next frame takes the entries inside it along, so that when the element around them changes
    /// in the frame after, what did not change inside it is copied still instead of drawn again.
    struct KeptPlace {
        std::size_t firstNode = 0;
        int map = 0; // 0: kept, 1: keptElements, 2: keptWrappers
        const void* key = nullptr;
    };
    std::vector<KeptPlace> keptPlaces;
};
/// The frame of `root`, its looks as classes of a style sheet. With `previous`, element lists
/// that it drew too are copied from it and elements equal to ones it drew are copied from it
/// instead of drawn again: the same frame, made in less time; its sheet goes on from that
/// frame's (unless that one is full: then the frame starts afresh). Without `copy`, `previous`
/// gives only its sheet and every element is drawn: the frame a copying one must equal.
HtmlFrame renderFrame(const Element& root, const HtmlFrame* previous = nullptr, bool copy = true);
/// The same frame as `renderFrame(root, &previous)`, made in less time: the kept entries it
/// copies from `previous` are moved out of it instead of shared (each share touches the entry's
/// element, and a long list carries thousands of them on every frame). `previous` still diffs
/// against the new frame, but a frame made from it again copies less. With `spare` (a frame no
/// longer needed), the new frame's markup, nodes and keys go into its buffers: a long list's
/// frame is megabytes that the allocator would otherwise hand back and fault in again each time.
HtmlFrame renderNextFrame(const Element& root, HtmlFrame& previous, HtmlFrame* spare = nullptr);
/// Keeps the buffers of `frame` (emptied) in `spare` for the next frame; the rest goes with `frame`.
void keepBuffers(HtmlFrame& frame, HtmlFrame& spare);

/// Whether every rule of `frame`'s sheet up to its count is named by its markup.
bool namesAllItsRules(const HtmlFrame& frame);

/// One change of the page, applied in order after the ones before it. `replace`: the element
/// keyed `id` becomes `html`. `attributes`: it keeps its children and takes the attributes of
/// the opening tag `html`. `remove`: it goes. `insert` (`html`, keyed `id`) and `move` (`id`):
/// placed among the children of the element reached from the one keyed `parent` by `path`
/// (element child indices), before the child keyed `before`, or last when that is empty.
struct HtmlPatch {
    enum class Kind { replace, attributes, remove, insert, move };
    std::string id;
    std::string_view html; // into the later frame's html
    Kind kind = Kind::replace;
    std::string parent;
    std::vector<int> path;
    std::string before;
};
/// What turns the page showing `before` into `after`: elements that changed replaced whole, or
/// their children inserted, removed and moved by key; none when only the whole page will do
/// (the window's own content changed, or most of the page, or the frames' style sheets differ).
std::optional<std::vector<HtmlPatch>> diffFrames(const HtmlFrame& before, const HtmlFrame& after);

/// Keys put into or taken out of the key indexes of frames on this thread so far: the work they
/// cost, for tests that check it does not grow with the page.
std::size_t keyIndexWork() noexcept;
/// Elements looked at on this thread so far to name the presented layers: the work it costs,
/// for tests that check it does not grow with what the layers show.
std::size_t layerNameWork() noexcept;

/// `text` escaped for HTML text and double-quoted attribute values.
void appendEscaped(std::string& out, std::string_view text);
/// `text` as a JSON string literal (with the quotes).
void appendJsonString(std::string& out, std::string_view text);

} // namespace hvk
