#pragma once
// `DocumentDeliverySettingsView`: the switch of the default delivery and, per account owner, the
// delivery of each account; each account opens its own selection screen.
#include "VestrelDocuments/Delivery/DocumentDeliverySettingsViewModel.h"
#include "ui/StateObjectFactory.h"
#include "ui/View.h"

#include <memory>
#include <string_view>

namespace hvk {

struct DocumentDeliverySettingsView {
    /// Called once, when the screen first takes its place.
    StateObjectFactory<DocumentDeliverySettingsViewModel> makeViewModel = [] {
        return std::make_shared<DocumentDeliverySettingsViewModel>();
    };

    static constexpr std::string_view identifier = "document_delivery_settings";

    bool operator==(const DocumentDeliverySettingsView&) const = default;
    AnyView body(ViewContext& cx) const;
};

} // namespace hvk
