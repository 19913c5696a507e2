#pragma once
// The migration of an earlier activation: the offer, the earlier app's PIN and the PIN-forgotten
// page that leads to the ordinary activation instead. Pushed on the activation's navigation stack.
#include "VestrelOneApp/Migration/MigrationAppPinViewModel.h"
#include "ui/View.h"

#include <functional>
#include <memory>
#include "ui/StateObjectFactory.h"

namespace hvk {

struct MigrationEntryView {
    /// The PIN screen's view model, made when the primary button pushes it.
    StateObjectFactory<MigrationAppPinViewModel> makePinViewModel = [] { return MigrationAppPinViewModel::make(); };

    bool operator==(const MigrationEntryView&) const = default;
    AnyView body(ViewContext& cx) const;
};

struct MigrationAppPinView {
    /// Makes the view model on first show; tests and previews hand in their own.
    StateObjectFactory<MigrationAppPinViewModel> makeViewModel = [] { return MigrationAppPinViewModel::make(); };

    bool operator==(const MigrationAppPinView&) const = default;
    AnyView body(ViewContext& cx) const;
};

struct MigrationPinForgottenView {
    AnyView body(ViewContext& cx) const;
};

} // namespace hvk
