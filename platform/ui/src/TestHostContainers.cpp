// What the test host does to paged views and editable rows.
#include "ui/TestHost.h"

#include "ElementPath.h"

namespace hvk {

namespace {
/// The handlers of the element or of its nearest ancestor that has `has`.
template <class Has>
std::shared_ptr<ElementHandlers> nearest(TestHost& host, const std::string& id, const char* action, Has has) {
    std::vector<const Element*> path;
    // Both checks end in `fail` with the action's name first, so a failing test says which call
    // went wrong.
    if (!detail::pathTo(host.tree(), id, path))
        host.fail(std::string(action) + ": element " + id + " is gone");
    if (detail::isOnClosingLayer(host.tree(), id))
        host.fail(std::string(action) + ": element " + id + " is on a screen that is closing");
    // Walks from the end of the path outwards. The first element with a fitting handler decides:
    // if it is disabled the call fails there, and no enabled ancestor is tried instead.
    for (auto it = path.rbegin(); it != path.rend(); ++it)
        if ((*it)->handlers && has(*(*it)->handlers)) {
            if (!(*it)->enabled)
                host.fail(std::string(action) + ": element " + (*it)->id + " is disabled");
            // The shared pointer keeps the handlers alive while the caller runs them, even if the
            // tree is replaced meanwhile.
            return (*it)->handlers;
        }
    host.fail(std::string(action) + ": nothing at or around " + id + " answers it");
}
} // namespace

void ElementRef::scrollToPage(std::size_t index) const {
    auto h = nearest(*host_, id_, "scrollToPage", [](const ElementHandlers& h) { return bool(h.page); });
    // Read before the handler runs: read later, it would already count a render the handler
    // caused.
    auto frame = host_->renderCount();
    h->page(index);
    host_->settle(frame);
}

void ElementRef::deleteRow() const {
    auto h = nearest(*host_, id_, "deleteRow", [](const ElementHandlers& h) { return bool(h.deleteRow); });
    auto frame = host_->renderCount();
    h->deleteRow();
    host_->settle(frame);
}

void ElementRef::moveRow(std::size_t to) const {
    auto h = nearest(*host_, id_, "moveRow", [](const ElementHandlers& h) { return bool(h.move); });
    auto frame = host_->renderCount();
    h->move(to);
    host_->settle(frame);
}

} // namespace hvk
