#pragma once
// Small pieces the activation set-up screens share.
#include "VestrelCore/App/AppCoreClient.h"
#include "VestrelCore/Storage/UserDefaultsClient.h"
#include "VestrelOneApp/Errors/OneAppActivationScreens.h"
#include "di/Container.h"
#include "dispatch/MainQueue.h"
#include "reactive/Published.h"
#include "ui/Binding.h"
#include "ui/View.h"

#include <memory>

namespace hvk::activation_setup {

/// A two-way binding onto a view model's published property; it keeps the model alive.
template <class Model, class T> Binding<T> published(const std::shared_ptr<Model>& model, Published<T> Model::*member) {
    return Binding<T>([model, member] { return ((*model).*member).value(); },
                      [model, member](T value) { (*model).*member = std::move(value); });
}

/// The cancel control with the quit confirmation, its states kept for the screen.
inline AnyView quitActivation(ViewContext& cx, const AnyView& content, bool isVisible = true) {
    auto& showActionSheet = cx.state<bool>(false);
    auto& quit = cx.state<bool>(false);
    return content.modifier(QuitActivationViewModifier{showActionSheet.binding(), quit.binding(), isVisible});
}

/// The container's "mainQueue" scheduler, else the app's main queue.
inline SchedulerPtr mainQueue() {
    if (auto scheduler = Container::shared().optional<Scheduler>("mainQueue"))
        return scheduler;
    return MainQueue::scheduler();
}

/// The container's client of the app core, else the live one.
inline AppCoreClient appCoreClient() {
    if (auto client = Container::shared().optional<AppCoreClient>())
        return *client;
    return AppCoreClient::live();
}

/// The container's user-defaults client, else the live one.
inline UserDefaultsClient userDefaultsClient() {
    if (auto client = Container::shared().optional<UserDefaultsClient>())
        return *client;
    return UserDefaultsClient::live();
}

} // namespace hvk::activation_setup
