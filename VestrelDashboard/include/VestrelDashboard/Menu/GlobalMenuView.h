#pragma once
// `GlobalMenuView`: the modal menu of "//contact-menu" and "//profile": the configured sections,
// then, while logged in, the logout button with the app version; Cancel closes it. Reads the
// `NavigationModel` of the environment.
#include "ui/Binding.h"
#include "ui/View.h"

#include <functional>
#include <memory>
#include <string>

namespace hvk {

class GlobalMenuViewModel;
class NavigationModel;
class ProfileViewModel;

struct GlobalMenuView {
    /// Makes the view model once for the view's lifetime.
    std::function<std::shared_ptr<GlobalMenuViewModel>()> makeViewModel;
    /// The presenter's flag, cleared on close; a constant flag ignores it.
    Binding<bool> isPresented;

    /// A menu whose view model is made from the profile with the live services.
    GlobalMenuView(std::shared_ptr<ProfileViewModel> profileViewModel,
                   Binding<bool> isPresented = Binding<bool>::constant(false));
    GlobalMenuView(std::function<std::shared_ptr<GlobalMenuViewModel>()> makeViewModel, Binding<bool> isPresented);

    AnyView body(ViewContext& cx) const;

    /// The profile's name while logged in and a profile is set; empty otherwise.
    static std::string title(const GlobalMenuViewModel& viewModel, bool isLoggedIn);
    /// Dismisses the menu's level (when the level shows it), then clears the flag.
    static void close(NavigationModel* navigationModel, const Binding<bool>& isPresented);
};

} // namespace hvk
