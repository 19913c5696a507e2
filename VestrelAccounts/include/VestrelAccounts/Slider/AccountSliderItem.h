#pragma once
// `AccountSliderItem`: one page of the account slider: an account card, the edit button, the
// left-to-spend card, the error page or a loading placeholder. Items are the same item when
// their ids are equal, whatever they carry.
#include "VestrelAccounts/Models/Account.h"
#include "VestrelCore/UI/LeftToSpendView.h"
#include "ui/View.h"

#include <cstddef>
#include <functional>
#include <string>
#include <variant>

namespace hvk {

class AccountSliderItem {
public:
    struct account {
        Account account;
        bool hasMultipleOwners = false;
    };
    struct editButton {
        std::string contractId;
        std::function<void()> updateAccountSlider;
    };
    struct leftToSpend {
        LeftToSpendView view;
    };
    struct error {
        AnyView view;
    };
    struct placeholder {
        std::string id;
    };
    using Case = std::variant<account, editButton, leftToSpend, error, placeholder>;

    AccountSliderItem(Case value) // NOLINT: every case is an item
        : value_(std::move(value)) {}

    /// An account: its id, a blank and its category, else its group's name.
    std::string id() const;
    const Case& value() const noexcept { return value_; }
    template <class C> const C* as() const { return std::get_if<C>(&value_); }

    friend bool operator==(const AccountSliderItem& a, const AccountSliderItem& b) { return a.id() == b.id(); }

    /// The content at the top leading corner of the space the page gives it.
    AnyView body(ViewContext& cx) const;

private:
    Case value_;
};

/// The page tag of an item id: the hash that `pageIndexHashValue` holds.
std::size_t sliderPageHash(const std::string& itemId);

} // namespace hvk

template <> struct std::hash<hvk::AccountSliderItem> {
    std::size_t operator()(const hvk::AccountSliderItem& item) const noexcept { return hvk::sliderPageHash(item.id()); }
};
