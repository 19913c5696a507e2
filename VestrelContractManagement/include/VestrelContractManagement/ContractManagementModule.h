#pragma once
// The module of the route "//contract-management" alone: the contract list. The other routes of
// the host (adding, switching, the banner) belong to the authentication variant, which is asked
// after this module because this one is registered later.
//
//   route                      data       answer
//   "//contract-management"    ignored    view: the contract list
//
// It offers one entry to the search, the shortcuts and the global menu.
#include "VestrelCore/App/Modular.h"
#include "VestrelCore/App/SearchModel.h"
#include "VestrelCore/App/Searchable.h"
#include "foundation/URL.h"

#include <any>
#include <optional>
#include <string_view>

namespace hvk {

/// The module's routes, told apart by the whole URL text.
enum class ContractManagementDeepLink { overview };

struct ContractManagementDeepLinks {
    static constexpr std::string_view overview = "//contract-management";
    /// `overview` only for exactly that text: no normalisation, no query, no trailing slash.
    static std::optional<ContractManagementDeepLink> from(const URL& url);
};

struct ContractManagementModule {
    static std::optional<ModularResponse> response(const URL& url, const std::any& data);
    static bool canHandle(const URL& url, const std::any& data);
    /// The contract services come from the authentication variant's module.
    static void registerDependencies() {}
    static void prepareForSearch() {}
    static SearchPublisher search(std::string_view text,
                                  const std::optional<SearchModel::Result::Context>& context);
    /// The one entry, made anew at each call.
    static SearchModel::Result searchEntry();
};

} // namespace hvk
