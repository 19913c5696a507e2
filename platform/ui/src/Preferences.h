#pragma once
// Preference values gathered while a subtree is built: children write, the nearest reader
// above takes them after its content is built and hands them on to its own ancestors.
#include "ui/Geometry.h"

#include <vector>

namespace hvk::detail {

struct PreferenceValues {
    struct Entry {
        const PreferenceKeyInfo* key;
        std::any value;
    };
    std::vector<Entry> entries; // a handful of keys at most

    void write(const PreferenceKeyInfo* key, std::any value) {
        for (auto& e : entries)
            if (e.key == key) {
                key->reduce(e.value, std::move(value));
                return;
            }
        entries.push_back({key, std::move(value)});
    }
    const std::any* find(const PreferenceKeyInfo* key) const {
        for (const auto& e : entries)
            if (e.key == key)
                return &e.value;
        return nullptr;
    }
};

} // namespace hvk::detail
