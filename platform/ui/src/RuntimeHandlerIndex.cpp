#include "RuntimeHandlerIndex.h"

#include <iterator>

namespace hvk::detail {

namespace {

bool sameList(const CountedWatch<std::vector<Element>>& kept, const ElementList::Storage& list) {
    // A watched list keeps its address while it is watched: the same address is the same list.
    return kept.watches(list);
}

const std::shared_ptr<const std::vector<const Element*>>& noEntries() {
    static const auto none = std::make_shared<const std::vector<const Element*>>();
    return none;
}

} // namespace

void HandlerIndex::rebuild(const Element& root) {
    entries_.clear();
    visited_ = 0;
    visit(root);
    // Lists inside a taken-over list are not visited but may come again on their own, so entries
    // are not dropped for going unseen, only once their list is gone; the sweep waits until the
    // lists or the elements they hold have doubled, so that it costs a constant share of each
    // rebuild. By lists alone, a long list built anew on every render (a handful of lists, each
    // with thousands of elements) left the elements of hundreds of gone ones held.
    if (kept_.size() > 2 * keptAfterLastSweep_ + 64 || keptEntries_ > 2 * keptEntriesAfterLastSweep_ + 1024)
        forgetGoneLists();
}

void HandlerIndex::visit(const Element& e) {
    ++visited_;
    if (e.handlers)
        entries_.push_back(&e);
    visitList(e.backgrounds);
    visitList(e.children);
    visitList(e.overlays);
}

void HandlerIndex::visitList(const ElementList& list) {
    const auto& storage = list.storage();
    if (!storage)
        return;
    // Only a list that something else holds too (a reused build) can come again unchanged.
    const bool shared = storage.use_count() > 1;
    if (shared) {
        if (auto found = kept_.find(storage.get());
            found != kept_.end() && sameList(found->second.list, storage)) {
            const auto& kept = *found->second.entries;
            entries_.insert(entries_.end(), kept.begin(), kept.end());
            return;
        }
    }
    const auto first = entries_.size();
    for (const auto& c : list)
        visit(c);
    if (!shared)
        return;
    const auto from = entries_.begin() + static_cast<std::ptrdiff_t>(first);
    auto entries =
        from == entries_.end() ? noEntries() : std::make_shared<const Entries>(from, entries_.end());
    KeptList made{CountedWatch<std::vector<Element>>(storage), std::move(entries)};
    keptEntries_ += made.entries->size();
    // A list at the address of one that went takes its place.
    if (auto [at, inserted] = kept_.try_emplace(storage.get(), std::move(made)); !inserted) {
        keptEntries_ -= at->second.entries->size();
        at->second = std::move(made);
    }
}

void HandlerIndex::forgetGoneLists() {
    std::erase_if(kept_, [this](const auto& kept) {
        if (!kept.second.list.expired())
            return false;
        keptEntries_ -= kept.second.entries->size();
        return true;
    });
    keptAfterLastSweep_ = kept_.size();
    keptEntriesAfterLastSweep_ = keptEntries_;
}

std::shared_ptr<ElementHandlers> HandlerIndex::find(std::string_view id) const {
    const auto* element = findElement(id);
    return element ? element->handlers : nullptr;
}

const Element* HandlerIndex::findElement(std::string_view id) const {
    // From the end: the last element with the id answers. A scan costs less than a table made
    // after every render, and most renders are followed by one lookup or none.
    for (auto it = entries_.rbegin(); it != entries_.rend(); ++it)
        if ((*it)->id == id)
            return *it;
    return nullptr;
}

} // namespace hvk::detail
