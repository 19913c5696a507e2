#include "ElementPath.h"

#include <algorithm>

namespace hvk {

namespace {
thread_local std::size_t looked = 0;
}

std::size_t detail::elementPathWork() noexcept {
    return looked;
}

const Element* detail::elementWithId(const Element& root, const std::string& id) {
    ++looked;
    if (root.id == id)
        return &root;
    for (const auto* list : {&root.backgrounds, &root.children, &root.overlays})
        for (const auto& child : *list)
            if (auto* found = elementWithId(child, id))
                return found;
    return nullptr;
}

bool detail::pathTo(const Element& e, const std::string& id, std::vector<const Element*>& path) {
    ++looked;
    path.push_back(&e);
    if (e.id == id)
        return true;
    for (const auto* list : {&e.backgrounds, &e.children, &e.overlays})
        for (const auto& c : *list)
            if (pathTo(c, id, path))
                return true;
    path.pop_back();
    return false;
}

bool detail::isOnClosingLayer(const Element& root, const std::string& id) {
    const auto closing = [](const Element& e) { return e.kind == ElementKind::layer && e.attribute("closing"); };
    // The runtime's window holds its layers side by side, none inside another: only the closing
    // ones are looked through, so that a tap on a long list costs no walk of its rows.
    const bool window = root.backgrounds.empty() && root.overlays.empty() &&
                        std::ranges::all_of(root.children, [](const Element& e) { return e.kind == ElementKind::layer; });
    if (window)
        return std::ranges::any_of(root.children,
                                   [&](const Element& layer) { return closing(layer) && elementWithId(layer, id); });
    std::vector<const Element*> path;
    if (!pathTo(root, id, path))
        return false;
    return std::ranges::any_of(path, [&](const Element* e) { return closing(*e); });
}

const Element* detail::nearestAnswering(const Element& root, const std::string& id,
                                        bool (*answer)(const ElementHandlers&)) {
    std::vector<const Element*> path;
    if (!pathTo(root, id, path))
        return nullptr;
    for (auto it = path.rbegin(); it != path.rend(); ++it)
        if ((*it)->handlers && answer(*(*it)->handlers))
            return *it;
    return nullptr;
}

} // namespace hvk
