#pragma once
// The offline signing screen that the QR scan shows in place of its scanner: a loading view while
// the code is computed, the SDK PIN pad when the PIN is needed, then the code in widely spaced
// characters with the QR code's rows and a Continue button that closes the presented scan.
#include "VestrelOneApp/OfflineSigning/OfflineSigningViewModel.h"
#include "ui/View.h"

#include <functional>
#include <memory>
#include <string>
#include "ui/StateObjectFactory.h"

namespace hvk {

struct OfflineSigningView {
    /// The view model made from the container's services for `qrCode`, once per screen.
    explicit OfflineSigningView(std::string qrCode);
    explicit OfflineSigningView(std::function<std::shared_ptr<OfflineSigningViewModel>()> makeViewModel);

    /// Called once per screen identity.
    StateObjectFactory<OfflineSigningViewModel> makeViewModel;

    static constexpr double codeLetterSpacing = 22;

    bool operator==(const OfflineSigningView&) const = default;
    AnyView body(ViewContext& cx) const;
};

} // namespace hvk
