#pragma once
// A list that copies share: an answer handed from a loader to a model and on to the rows of a
// screen is then kept once, not once by each of them. A change goes to the list's own copy, made
// when other copies (or elements handed out by `share`) still see the old one.
#include <cstddef>
#include <functional>
#include <initializer_list>
#include <memory>
#include <stdexcept>
#include <utility>
#include <vector>

namespace hvk {

template <class T> class SharedList {
public:
    using value_type = T;
    using const_iterator = typename std::vector<T>::const_iterator;
    using iterator = const_iterator;

    SharedList() = default;
    // NOLINTNEXTLINE(google-explicit-constructor): a list given where a shared one is kept
    SharedList(std::vector<T> items)
        : items_(items.empty() ? nullptr : std::make_shared<std::vector<T>>(std::move(items))) {}
    SharedList(std::initializer_list<T> items)
        : SharedList(std::vector<T>(items)) {}

    const_iterator begin() const noexcept { return view().begin(); }
    const_iterator end() const noexcept { return view().end(); }
    std::size_t size() const noexcept { return view().size(); }
    bool empty() const noexcept { return view().empty(); }
    const T& operator[](std::size_t index) const { return view()[index]; }
    const T& at(std::size_t index) const {
        if (index >= size())
            throw std::out_of_range("SharedList::at");
        return view()[index];
    }
    const T& front() const { return view().front(); }
    const T& back() const { return view().back(); }
    const std::vector<T>& items() const noexcept { return view(); }

    /// `element`, kept alive with this list, where it stands in this list (no copy of it is
    /// made); none where it does not.
    std::shared_ptr<const T> share(const T& element) const {
        if (!items_ || items_->empty())
            return nullptr;
        const T* first = items_->data();
        if (std::less<const T*>()(&element, first) ||
            !std::less<const T*>()(&element, first + items_->size()))
            return nullptr;
        return std::shared_ptr<const T>(items_, &element);
    }

    /// The list to change: its own copy if any other copy or shared element sees it. Not while
    /// another thread copies this list.
    std::vector<T>& edit() {
        if (!items_)
            items_ = std::make_shared<std::vector<T>>();
        else if (items_.use_count() > 1)
            items_ = std::make_shared<std::vector<T>>(*items_);
        return *items_;
    }

    friend bool operator==(const SharedList& lhs, const SharedList& rhs) {
        return lhs.items_ == rhs.items_ || lhs.view() == rhs.view();
    }

private:
    const std::vector<T>& view() const noexcept {
        static const std::vector<T> none;
        return items_ ? *items_ : none;
    }

    // Changed only through `edit`, when no one else sees it.
    std::shared_ptr<std::vector<T>> items_;
};

} // namespace hvk
