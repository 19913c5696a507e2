#include "AccountDetailsGallery.h"

#include "VestrelAccounts/Details/AccountDetailsView.h"
#include "VestrelAccounts/Details/AccountDetailsViewModel.h"
#include "VestrelCore/App/AppCore.h"
#include "VestrelCore/App/NavigationModel.h"
#include "VestrelCore/Extensions/ThemedListModifiers.h"
#include "dispatch/MainQueue.h"
#include "ui/Views.h"

#include <array>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>

namespace hvk::gallery {

namespace {

using OverviewType = ContractResponse::FinancialOverviewType;
using Model = AccountDetailsViewModel;

constexpr std::array<std::pair<const char*, const char*>, 4> shownAccounts{{
    {"payment", "VST-0835-000100471001"},
    {"custody", "VST-0835-000100471501"},
    {"pillar", "VST-0835-000100471601"},
    {"unknown", "VST-0835-999999999999"},
}};

/// The screens of this page see a core of their own that counts as logged in, so that the
/// login modifier shows them without a session of the app.
std::shared_ptr<AppCore> loggedInCore() {
    static const auto core = [] {
        auto made = std::make_shared<AppCore>();
        made->authenticationState = AuthState(AuthState::loggedIn{true});
        return made;
    }();
    return core;
}

/// The view models of the page. Without a session every loader drops its input when it hears
/// the session state, one main-queue turn after it is made; so a view model is made first and
/// its screen shown a turn later, once its loaders have heard it.
struct Models {
    std::map<std::string, std::shared_ptr<Model>> made;
    std::set<std::string> ready;
};

std::string key(std::size_t account, bool advanced) {
    return std::string(shownAccounts[account].second) + (advanced ? "-afo" : "-bfo");
}

} // namespace

AnyView AccountDetailsGalleryPage::body(ViewContext& cx) const {
    auto& chosen = cx.state<std::size_t>(0);
    auto& advanced = cx.state<bool>(false);
    auto& generation = cx.state<int>(0);
    auto& models = cx.state<std::shared_ptr<Models>>(std::make_shared<Models>());
    auto& navigation = cx.state<std::shared_ptr<NavigationModel>>(std::make_shared<NavigationModel>());

    const auto store = models.get();
    auto prepare = [store, generation](std::size_t account, bool afo) {
        AppCore::shared().financialOverviewType = afo ? OverviewType::advanced : OverviewType::basic;
        const auto name = key(account, afo);
        if (!store->made.count(name))
            store->made[name] = std::make_shared<Model>(shownAccounts[account].second);
        MainQueue::shared().async([store, name, generation] {
            store->ready.insert(name);
            generation.set(generation.get() + 1);
        });
    };

    std::vector<AnyView> buttons;
    for (std::size_t index = 0; index < shownAccounts.size(); ++index)
        buttons.push_back(
            Button(shownAccounts[index].first, [chosen = chosen, advanced = advanced, prepare, index] {
                chosen = index;
                prepare(index, advanced.get());
            }).accessibilityIdentifier(std::string("account_details_gallery_") + shownAccounts[index].first));
    auto overviewType =
        Button(advanced.get() ? "AFO" : "BFO", [chosen = chosen, advanced = advanced, prepare] {
            advanced = !advanced.get();
            prepare(chosen.get(), advanced.get());
        }).accessibilityIdentifier("account_details_gallery_overview_type");

    const auto name = key(chosen.get(), advanced.get());
    AnyView screen;
    if (store->ready.count(name)) {
        auto model = store->made[name];
        screen = themedListStyle(AccountDetailsView([model] { return model; }, false, false)).id(name);
    }
    return NavigationStack(
               VStack({.spacing = 0}, {HStack({.spacing = 12}, std::move(buttons)), overviewType, screen}))
        .onAppear([prepare, chosen = chosen, advanced = advanced] { prepare(chosen.get(), advanced.get()); })
        .environmentObject(loggedInCore())
        .environmentObject(navigation.get())
        .accessibilityIdentifier("account_details_gallery");
}

} // namespace hvk::gallery
