#pragma once
// The module of the host "mdm": the personal details, the change of the contact details and the
// change of the postal address. Its routes, chosen by the last path component (exact,
// case-sensitive):
//
//   route                                        data                               answer
//   "//mdm/personalDetails"                      ignored                            personal details
//   "//mdm/changeContactDetails"                 `ChangeContactDetailsRouteData`    the contact form
//   "//mdm/changeContactDetailsSummary"          `ChangeContactDetailsSummaryRouteData` its summary
//   "//mdm/changeAddress"                        `ChangeAddressRouteData`           the form for a new
//   address
//   "//mdm/changeAddress?isEditingAddress=true"  `UpdateAddressFormData`            the form correcting an
//                                                                                   announced address
//   "//mdm/changeAddressSummary"                 `ChangeAddressRouteData`           the summary of the change
//   any other path, also none                    ignored                            personal details
//
// Data of another type gets no answer (the app then shows its general error screen). `canHandle`
// is true for the five known paths only, so an unknown path is answered but not claimed. The
// module registers the master-data client in the dependency container and offers the personal
// details in the global menu.
#include "VestrelCore/App/Modular.h"
#include "VestrelCore/App/SearchModel.h"
#include "VestrelCore/App/Searchable.h"
#include "VestrelMdm/Models/DigitalAddress.h"
#include "VestrelMdm/Models/PostalAddress.h"
#include "ui/Binding.h"
#include "ui/View.h"

#include <any>
#include <optional>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

namespace hvk {

/// The current (or next) address and the push flag of the screen that opened the flow.
using ChangeAddressRouteData = std::pair<std::optional<PostalAddress>, Binding<bool>>;
/// The current address, the digital addresses to edit and the push flag of the opening screen.
using ChangeContactDetailsRouteData =
    std::tuple<std::optional<PostalAddress>, std::vector<DigitalAddress>, Binding<bool>>;
/// The digital addresses as saved and the push flag that closes the flow.
using ChangeContactDetailsSummaryRouteData = std::pair<std::vector<DigitalAddress>, Binding<bool>>;

struct MasterDataMutationModule {
    static constexpr std::string_view host = "mdm";
    static constexpr std::string_view changeAddressRoute = "//mdm/changeAddress";
    static constexpr std::string_view changeAddressSummaryRoute = "//mdm/changeAddressSummary";

    enum class Route {
        personalDetails,
        changeContactDetails,
        changeContactDetailsSummary,
        changeAddress,
        changeAddressSummary,
        unknown
    };
    /// The route by the URL's last path component.
    static Route route(const URL& url);

    static std::optional<ModularResponse> response(const URL& url, const std::any& data);
    /// True for the host "mdm" with a known path; the data is not looked at.
    static bool canHandle(const URL& url, const std::any& data);
    static void registerDependencies();
    static void prepareForSearch() {}
    /// The personal details entry ("//mdm") of the global menu and the text search.
    static SearchPublisher search(std::string_view text,
                                  const std::optional<SearchModel::Result::Context>& context);
    static const std::vector<SearchModel::Result>& searchEntries();
};

} // namespace hvk
