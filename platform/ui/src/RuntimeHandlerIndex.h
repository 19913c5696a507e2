#pragma once
// Which element answers an event for an id: the last element of the tree (its backgrounds, then
// its children, then its overlays, depth first) that carries the id and has handlers.
//
// A render puts the lists of elements it reused back into the tree as they were: shared with the
// build that keeps them, and a shared list is never changed in place (ElementList). The index
// keeps, for every shared list it walked, the elements with handlers found in it; a rebuild takes
// those over for each list that comes again, shared still, and walks only what was built anew.
#include "ui/Element.h"

#include <cstddef>
#include <memory>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace hvk::detail {

class HandlerIndex {
public:
    /// After every render, with the new tree. The tree must stay alive and unchanged until the
    /// next rebuild: the index points into it.
    void rebuild(const Element& root);
    /// Null when no element of the tree carries `id` with handlers.
    std::shared_ptr<ElementHandlers> find(std::string_view id) const;
    /// The element whose handlers `find` gives; null when there is none.
    const Element* findElement(std::string_view id) const;
    /// Elements visited by the last rebuild (those of taken-over lists are not).
    std::size_t visitedCount() const noexcept { return visited_; }
    /// Lists whose entries are kept for later rebuilds.
    std::size_t keptCount() const noexcept { return kept_.size(); }
    /// Elements held for those lists, counted once for each list that holds them.
    std::size_t keptEntryCount() const noexcept { return keptEntries_; }

private:
    using Entries = std::vector<const Element*>;
    struct KeptList {
        /// Watched: the index must not keep a list (and the state its handlers hold) alive.
        CountedWatch<std::vector<Element>> list;
        std::shared_ptr<const Entries> entries;
    };

    void visit(const Element& e);
    void visitList(const ElementList& list);
    void forgetGoneLists();

    /// Elements with handlers, in tree order.
    Entries entries_;
    std::unordered_map<const std::vector<Element>*, KeptList> kept_;
    std::size_t keptAfterLastSweep_ = 0;
    std::size_t keptEntries_ = 0;
    std::size_t keptEntriesAfterLastSweep_ = 0;
    std::size_t visited_ = 0;
};

} // namespace hvk::detail
