/*
 * Holds the different kinds of slider page in one variant and gives each an id and a view. The
 * hash of the id marks the selected page, so two items with equal ids count as the same page.
 */
#include "VestrelAccounts/Slider/AccountSliderItem.h"

#include "VestrelAccounts/Slider/AccountSliderCards.h"
#include "VestrelCore/App/AppCore.h"
#include "VestrelCore/Configuration/ScreenConfigModels.h"
#include "VestrelCore/Extensions/ViewModifiers.h"
#include "ui/Geometry.h"

#include <functional>

namespace hvk {

namespace {

/// The tile radius of the style configuration; 4 without one.
double sliderTileCornerRadius(const AppCore& appCore) {
    return appCore.themes ? static_cast<double>(elementStyle(*appCore.themes, StyleType::tile).cornerRadius) : 4.0;
}

} // namespace

// std::hash need only give equal results within one run of the program, so the number fits a
// selection in memory but not one that is stored.
std::size_t sliderPageHash(const std::string& itemId) {
    return std::hash<std::string>{}(itemId);
}

std::string AccountSliderItem::id() const {
    struct Ids {
        std::string operator()(const account& item) const {
            const auto& category = item.account.category();
            // The category, or the group name without one, is part of the id: account "12" in
            // "Savings" gives "12 Savings". A new category therefore means a new page id for the
            // same account.
            return item.account.id() + " " + (category ? *category : item.account.group().name);
        }
        std::string operator()(const editButton&) const { return "editButton"; }
        std::string operator()(const leftToSpend&) const { return "leftToSpend"; }
        std::string operator()(const error&) const { return "errorView"; }
        // Each placeholder carries the id of the element it stands for, which keeps several of
        // them apart.
        std::string operator()(const placeholder& item) const { return item.id; }
    };
    return std::visit(Ids{}, value_);
}

AnyView AccountSliderItem::body(ViewContext& cx) const {
    AnyView content;
    if (const auto* item = as<account>()) {
        content = AccountView{item->account, item->hasMultipleOwners};
    } else if (const auto* item = as<editButton>()) {
        const auto& appCore = cx.environmentObject<AppCore>();
        content = EditAccountsButton{item->contractId, item->updateAccountSlider, sliderTileCornerRadius(appCore)};
    } else if (const auto* item = as<leftToSpend>()) {
        content = item->view;
    } else if (const auto* item = as<error>()) {
        content = item->view;
    } else if (const auto* item = as<placeholder>()) {
        // A sample account gives the loading card the layout of a real one.
        content = loadingPlaceholder(AnyView(AccountView{Account::samplePaymentAccount(), true}), true).id(item->id);
    }
    return GeometryReader([content](const GeometryProxy&) { return content; });
}

} // namespace hvk
