#pragma once
// `ApplicationLinkView`: a list row that leads to another app. A tap asks first, in an alert
// worded by whether the other app can be opened; "yes" opens the app through its URL scheme,
// or its store page when it cannot be opened at that moment.
#include "VestrelCore/Configuration/ApplicationLinkModel.h"
#include "ui/View.h"

#include <string>

namespace hvk {

struct ApplicationLinkView {
    ApplicationLinkModel applicationLink;
    /// Already localized by the caller.
    std::string title;
    /// Image name of the row's icon.
    std::string icon;

    ApplicationLinkView(ApplicationLinkModel applicationLink, std::string title, std::string icon);

    // Whether the app can be opened is asked afresh each time, never stored.
    std::string dialogTitle() const;
    std::string dialogMessage() const;
    void openApplicationLink() const;

    AnyView body(ViewContext& cx) const;
};

} // namespace hvk
