#pragma once
// The module of the host "mdm": the change of the postal address. Its routes, chosen by the
// last path component (exact, case-sensitive):
//
//   route                                        data                          answer
//   "//mdm/changeAddress"                        `ChangeAddressRouteData`      the form for a new address
//   "//mdm/changeAddress?isEditingAddress=true"  `UpdateAddressFormData`       the form correcting an
//   announced address
//   "//mdm/changeAddressSummary"                 `ChangeAddressRouteData`      the summary of the change
//
// Data of another type gets no answer (the app then shows its general error screen). The module
// registers the master-data client in the dependency container.
#include "VestrelCore/App/Modular.h"
#include "VestrelCore/App/SearchModel.h"
#include "VestrelCore/App/Searchable.h"
#include "VestrelMdm/Models/PostalAddress.h"
#include "ui/Binding.h"
#include "ui/View.h"

#include <any>
#include <optional>
#include <string_view>
#include <utility>

namespace hvk {

/// The current (or next) address and the push flag of the screen that opened the flow.
using ChangeAddressRouteData = std::pair<std::optional<PostalAddress>, Binding<bool>>;

struct MasterDataMutationModule {
    static constexpr std::string_view host = "mdm";
    static constexpr std::string_view changeAddressRoute = "//mdm/changeAddress";
    static constexpr std::string_view changeAddressSummaryRoute = "//mdm/changeAddressSummary";

    enum class Route { changeAddress, changeAddressSummary, unknown };
    /// The route by the URL's last path component.
    static Route route(const URL& url);

    static std::optional<ModularResponse> response(const URL& url, const std::any& data);
    /// True for the host "mdm" with a known path; the data is not looked at.
    static bool canHandle(const URL& url, const std::any& data);
    static void registerDependencies();
    static void prepareForSearch() {}
    /// Nothing yet: the entry of the personal details comes with that screen.
    static SearchPublisher search(std::string_view text,
                                  const std::optional<SearchModel::Result::Context>& context);
};

} // namespace hvk
