#pragma once
// `DocumentDeliverySelectionView`: the delivery choices of one account with a check mark on the
// current one, and banners for a change that waits for the bank, failed or was saved.
#include "VestrelDocuments/Delivery/DocumentDeliverySelectionViewModel.h"
#include "ui/StateObjectFactory.h"
#include "ui/View.h"

#include <memory>
#include <string_view>

namespace hvk {

struct DocumentDeliverySelectionView {
    /// Called once, when the screen is opened; leaving it ends the model and a running update.
    StateObjectFactory<DocumentDeliverySelectionViewModel> makeViewModel;

    static constexpr std::string_view identifier = "document_delivery_selection";

    bool operator==(const DocumentDeliverySelectionView&) const = default;
    AnyView body(ViewContext& cx) const;
};

/// One account's row on the settings screen: the account and its delivery; opens the selection.
struct DocumentDeliveryAccountSettingsItemView {
    DocumentDeliveryAccountSettings documentDeliveryAccountSettings;
    std::optional<AvailableDeliveryOptions> availableDeliveryOptions;
    std::optional<FeesOnDeliveryChannel> feesOnCertainChannels;
    /// Where the opened selection sends its change (the settings screen's own client and scheduler).
    DocumentDeliverySelectionViewModel::Services services = {};

    bool operator==(const DocumentDeliveryAccountSettingsItemView& other) const {
        return documentDeliveryAccountSettings == other.documentDeliveryAccountSettings &&
               availableDeliveryOptions == other.availableDeliveryOptions &&
               feesOnCertainChannels == other.feesOnCertainChannels;
    }
    AnyView body(ViewContext& cx) const;
};

} // namespace hvk
