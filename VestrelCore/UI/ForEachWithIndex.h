#pragma once
// `ForEachWithIndex`: a for-each whose row builder gets the element's index in the collection
// as well as the element. Rows are identified by the element's identifier, never by the index,
// so a row keeps its state when its element moves. Delete and move actions attached to it
// (`.onDelete`, `.onMove` on the view it makes) report offsets into `data`.
//
//     ForEachWithIndex(accounts, [](std::size_t index, const Account& account) {
//         return Text(std::to_string(index + 1) + ". " + account.name);
//     }).onMove(onMove)
#include "ui/Views.h"

#include <algorithm>
#include <concepts>
#include <iterator>
#include <cstddef>
#include <functional>
#include <string>
#include <type_traits>
#include <unordered_set>
#include <utility>
#include <vector>

namespace hvk {

/// A run of consecutive elements of a larger array that keeps the larger array's positions as
/// its indices: the first element of `ArraySlice(all, 5, 8)` has the index 5.
template <class T> class ArraySlice {
public:
    using value_type = T;
    /// Elements [from, to) of `base`; bounds past the end are clamped, so a slice is never out of range.
    ArraySlice(const std::vector<T>& base, std::size_t from, std::size_t to) {
        to = std::min(to, base.size());
        from = std::min(from, to);
        startIndex_ = from;
        elements_.assign(base.begin() + static_cast<std::ptrdiff_t>(from),
                         base.begin() + static_cast<std::ptrdiff_t>(to));
    }
    std::size_t startIndex() const noexcept { return startIndex_; }
    std::size_t endIndex() const noexcept { return startIndex_ + elements_.size(); }
    std::size_t size() const noexcept { return elements_.size(); }
    bool empty() const noexcept { return elements_.empty(); }
    auto begin() const noexcept { return elements_.begin(); }
    auto end() const noexcept { return elements_.end(); }
    /// By the larger array's position.
    const T& operator[](std::size_t index) const { return elements_.at(index - startIndex_); }
    friend bool operator==(const ArraySlice&, const ArraySlice&) = default;

private:
    std::vector<T> elements_;
    std::size_t startIndex_ = 0;
};

namespace detail {
/// The index of a collection's first element: its own start index where it has one, else 0.
template <class C> std::size_t startIndexOf(const C& data) {
    if constexpr (requires { data.startIndex(); })
        return static_cast<std::size_t>(data.startIndex());
    else
        return 0;
}
} // namespace detail

namespace detail {
/// The element's own `id` (member or function): the identifier of identifiable elements.
struct OwnId {
    template <class E> auto operator()(const E& element) const {
        if constexpr (requires { element.id(); })
            return element.id();
        else
            return element.id;
    }
};
} // namespace detail

template <class Data, class IdFn, class Content> struct ForEachWithIndex {
    using Item = std::remove_cvref_t<decltype(*std::begin(std::declval<const Data&>()))>;
    using Identifier = std::remove_cvref_t<std::invoke_result_t<const IdFn&, const Item&>>;

    Data data;
    /// (index of the collection, element) -> row.
    Content content;
    /// Element -> its identifier.
    IdFn id;

    ForEachWithIndex(Data data, IdFn id, Content content)
        : data(std::move(data))
        , content(std::move(content))
        , id(std::move(id)) {}
    /// For elements that carry their own `id`.
    ForEachWithIndex(Data data, Content content) requires std::same_as<IdFn, detail::OwnId>
        : ForEachWithIndex(std::move(data), detail::OwnId{}, std::move(content)) {}

    /// The list's delete and move actions on these rows: offsets are positions in `data`.
    AnyView onDelete(std::function<void(const IndexSet&)> perform) const {
        return AnyView(*this).onDelete(std::move(perform));
    }
    AnyView onMove(std::function<void(const IndexSet&, std::size_t)> perform) const {
        return AnyView(*this).onMove(std::move(perform));
    }

    AnyView body() const {
        // Built anew on every evaluation, in one pass: nothing is kept between renders.
        std::vector<IndexInfo> infos;
        infos.reserve(static_cast<std::size_t>(std::distance(std::begin(data), std::end(data))));
        std::size_t index = detail::startIndexOf(data);
        for (const auto& element : data)
            infos.push_back(IndexInfo{index++, &id, &element});
        // Identifiers should be unique; a repeated one (data from outside) must not stop the
        // app, so each repeat gets an identity of its own after the first.
        std::vector<std::string> keys;
        keys.reserve(infos.size());
        std::unordered_set<std::string> used;
        for (const auto& info : infos) {
            auto key = detail::identityString(info.identifier());
            for (std::size_t repeat = 1; !used.insert(key).second; ++repeat)
                key = detail::identityString(info.identifier()) + "~" + std::to_string(repeat);
            keys.push_back(std::move(key));
        }
        std::vector<std::pair<std::string, AnyView>> rows;
        rows.reserve(infos.size());
        for (std::size_t i = 0; i < infos.size(); ++i)
            rows.emplace_back(std::move(keys[i]), AnyView(content(infos[i].index, *infos[i].element)));
        return detail::forEach(std::move(rows));
    }

private:
    /// One element with its index. Equal (and hashed) by the element's identifier only.
    struct IndexInfo {
        std::size_t index;
        const IdFn* id;
        const Item* element;
        Identifier identifier() const { return (*id)(*element); }
        friend bool operator==(const IndexInfo& a, const IndexInfo& b) { return a.identifier() == b.identifier(); }
    };
};

template <class Data, class IdFn, class Content>
ForEachWithIndex(Data, IdFn, Content) -> ForEachWithIndex<Data, IdFn, Content>;
template <class Data, class Content>
ForEachWithIndex(Data, Content) -> ForEachWithIndex<Data, detail::OwnId, Content>;

} // namespace hvk
