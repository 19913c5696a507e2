#include "ElementPath.h"

namespace hvk {

const Element* detail::elementWithId(const Element& root, const std::string& id) {
    if (root.id == id)
        return &root;
    for (const auto* list : {&root.backgrounds, &root.children, &root.overlays})
        for (const auto& child : *list)
            if (auto* found = elementWithId(child, id))
                return found;
    return nullptr;
}

bool detail::pathTo(const Element& e, const std::string& id, std::vector<const Element*>& path) {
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
    std::vector<const Element*> path;
    if (!pathTo(root, id, path))
        return false;
    for (const auto* element : path)
        if (element->kind == ElementKind::layer && element->attribute("closing"))
            return true;
    return false;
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
