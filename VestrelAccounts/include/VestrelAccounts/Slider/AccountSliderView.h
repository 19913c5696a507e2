#pragma once
// `AccountSliderView`: the home screen's account slider, a paged carousel with page dots: the
// pages of its view model, or the error page when the accounts failed, and last the edit button.
// Needs the `AppCore` and `NavigationModel` environment objects.
#include "VestrelAccounts/Slider/AccountSliderViewModel.h"
#include "ui/View.h"

#include <functional>
#include <memory>
#include "ui/StateObjectFactory.h"

namespace hvk {

struct AccountSliderView {
    StateObjectFactory<AccountSliderViewModel> makeViewModel;
    /// The error page's height before scaling with the text size.
    double errorCellHeight = 120;

    // Base lengths, scaled with the text size.
    static constexpr double tabViewHeight = 170;
    static constexpr double bottomPadding = 20;
    static constexpr double horizontalPadding = 15;
    static constexpr double paddingSize = 10;
    static constexpr double sliderHorizontalPadding = -16;

    bool operator==(const AccountSliderView&) const = default;
    AnyView body(ViewContext& cx) const;
};

} // namespace hvk
