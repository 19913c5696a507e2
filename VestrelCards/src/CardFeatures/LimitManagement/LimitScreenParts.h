#pragma once
// The pieces both limit-change screens are made of: bindings to their models' published values,
// the warning banner of a failed request, the small footers, the change button, and the frame
// around the list (title, cancel, loading, closing, full-screen errors).
#include "CardFeatures/LimitManagement/ChangeCardLimitBaseViewModel.h"
#include "reactive/Published.h"
#include "ui/Binding.h"
#include "ui/View.h"

#include <memory>
#include <string>

namespace hvk::limit_screen {

/// Writes go through the property, so the screen redraws and derives again.
template <class Model, class T>
Binding<T> bind(const std::shared_ptr<Model>& model, Published<T> Model::*member) {
    return Binding<T>([model, member] { return ((*model).*member).get(); },
                      [model, member](T value) { (*model).*member = std::move(value); });
}

/// The section of the failed request's warning banner; none while no banner is set.
std::optional<AnyView> errorBannerSection(const std::shared_ptr<ChangeCardLimitBaseViewModel>& model);
/// A section footer's small secondary text.
AnyView footerText(const std::string& text);
/// The information footer: its title, then its description.
AnyView informationSection(const std::string& title, const std::string& description);
/// The change button as a section footer; enabled while `enabled`.
AnyView changeButtonSection(const std::shared_ptr<ChangeCardLimitBaseViewModel>& model, bool enabled);

/// Title, cancel button, loading overlay, closing on `dismissView`, the offline and server
/// error pages of the request and the general error page of a setup failure.
AnyView screenFrame(AnyView list, const std::shared_ptr<ChangeCardLimitBaseViewModel>& model,
                    Binding<bool> isPresented, const std::string& title);

} // namespace hvk::limit_screen
