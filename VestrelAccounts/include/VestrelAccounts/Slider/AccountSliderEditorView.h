#pragma once
// `AccountSliderEditorView`: the slider editor screen: the view model's lists in the list editor,
// with the loading overlay and the network fallback of the accounts. Needs the `NavigationModel`
// environment object.
#include "VestrelAccounts/Slider/AccountSliderEditorViewModel.h"
#include "ui/View.h"

#include <functional>
#include <memory>
#include "ui/StateObjectFactory.h"

namespace hvk {

struct AccountSliderEditorView {
    StateObjectFactory<AccountSliderEditorViewModel> makeViewModel;

    bool operator==(const AccountSliderEditorView&) const = default;
    AnyView body(ViewContext& cx) const;
};

} // namespace hvk
