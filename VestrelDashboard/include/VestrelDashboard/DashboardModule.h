#pragma once
// The dashboard module: answers the routes of the home screen, the global search, the shortcuts
// editor, the global menu, the contact screens, the contract-cancellation and contract-error
// screens and the system-settings action, and offers its own entries to the federated search.
#include "VestrelCore/App/Modular.h"
#include "VestrelCore/App/Searchable.h"

#include <any>
#include <memory>
#include <optional>
#include <string_view>

namespace hvk {

class ProfileViewModel;

struct DashboardModule {
    static std::optional<ModularResponse> response(const URL& url, const std::any& data);
    static bool canHandle(const URL& url, const std::any& data);
    static void registerDependencies() {}
    static void prepareForSearch() {}
    static SearchPublisher search(std::string_view text, const std::optional<SearchModel::Result::Context>& context);

    /// The one contract profile of the process, made on first use: the home screen, the global
    /// menu and the contract-number screen all show this instance.
    static const std::shared_ptr<ProfileViewModel>& profileViewModel();
};

} // namespace hvk
