#include "VestrelMdm/Module/MasterDataMutationModule.h"

#include "VestrelCore/Extensions/SearchFilter.h"
#include "VestrelCore/L10n/L10n.h"
#include "VestrelCore/Networking/LiveOnlyApiClient.h"
#include "VestrelCore/Networking/URLQueryHelpers.h"
#include "VestrelMdm/Api/VeslApiMdmProtocol.h"
#include "VestrelMdm/ChangeAddress/ChangeAddressFormViewModel.h"
#include "VestrelMdm/ContactDetails/ChangeContactDetailsViewModel.h"
#include "VestrelMdm/Models/AddressChange.h"
#include "VestrelMdm/PersonalDetails/PersonalDetailsViewModel.h"
#include "VestrelMdm/Views/ChangeAddressFormView.h"
#include "VestrelMdm/Views/ChangeAddressSummaryView.h"
#include "VestrelMdm/Views/ChangeContactDetailsView.h"
#include "VestrelMdm/Views/PersonalDetailsView.h"
#include "di/Container.h"
#include "reactive/Sources.h"

#include <memory>

namespace hvk {

namespace {

bool mdmIsEditingAddress(const URL& url) {
    const auto query = queryParameters(url);
    const auto found = query.find("isEditingAddress");
    return found != query.end() && found->second == "true";
}

std::optional<ModularResponse> mdmChangeAddressForm(const URL& url, const std::any& data) {
    if (mdmIsEditingAddress(url)) {
        const auto* form = std::any_cast<UpdateAddressFormData>(&data);
        if (!form)
            return std::nullopt;
        return ModularResponse::makeView([form = *form] {
            return ChangeAddressFormView{.makeViewModel =
                                             [form] {
                                                 return std::make_shared<ChangeAddressFormViewModel>(
                                                     form.futureAddress, form.digitalAddresses,
                                                     form.validFrom);
                                             },
                                         .activeChangeAddressLink = form.activeUpdateAddressLink};
        });
    }
    const auto* pair = std::any_cast<ChangeAddressRouteData>(&data);
    if (!pair)
        return std::nullopt;
    return ModularResponse::makeView([pair = *pair] {
        return ChangeAddressFormView{
            .makeViewModel =
                [current = pair.first] { return std::make_shared<ChangeAddressFormViewModel>(current); },
            .activeChangeAddressLink = pair.second};
    });
}

std::optional<ModularResponse> mdmChangeContactDetails(const std::any& data) {
    const auto* triple = std::any_cast<ChangeContactDetailsRouteData>(&data);
    if (!triple)
        return std::nullopt;
    return ModularResponse::makeView([triple = *triple] {
        return ChangeContactDetailsView{.makeViewModel =
                                            [current = std::get<0>(triple), list = std::get<1>(triple)] {
                                                return std::make_shared<ChangeContactDetailsViewModel>(
                                                    current, list);
                                            },
                                        .activeChangeContactDetailsLink = std::get<2>(triple),
                                        .executeAddressChangeSigning = false};
    });
}

} // namespace

MasterDataMutationModule::Route MasterDataMutationModule::route(const URL& url) {
    const auto last = url.lastPathComponent();
    if (last == "personalDetails")
        return Route::personalDetails;
    if (last == "changeContactDetails")
        return Route::changeContactDetails;
    if (last == "changeContactDetailsSummary")
        return Route::changeContactDetailsSummary;
    if (last == "changeAddress")
        return Route::changeAddress;
    if (last == "changeAddressSummary")
        return Route::changeAddressSummary;
    return Route::unknown;
}

std::optional<ModularResponse> MasterDataMutationModule::response(const URL& url, const std::any& data) {
    const auto urlHost = url.host();
    if (!urlHost || *urlHost != host)
        return std::nullopt;
    switch (route(url)) {
    case Route::changeContactDetails:
        return mdmChangeContactDetails(data);
    case Route::changeContactDetailsSummary:
        if (const auto* pair = std::any_cast<ChangeContactDetailsSummaryRouteData>(&data))
            return ModularResponse::makeView([pair = *pair] {
                return ChangeContactDetailsSummaryView{.activeChangeContactDetailsLink = pair.second,
                                                       .digitalAddresses = pair.first};
            });
        return std::nullopt;
    case Route::changeAddress:
        return mdmChangeAddressForm(url, data);
    case Route::changeAddressSummary:
        if (const auto* pair = std::any_cast<ChangeAddressRouteData>(&data))
            return ModularResponse::makeView([pair = *pair] {
                return ChangeAddressSummaryView{.activeChangeAddressLink = pair.second,
                                                .address = pair.first};
            });
        return std::nullopt;
    case Route::personalDetails:
    case Route::unknown:
        // Any other path of the host, also none, opens the personal details (while `canHandle`
        // claims only the known paths).
        return ModularResponse::makeView([] { return PersonalDetailsView{}; });
    }
    return std::nullopt;
}

bool MasterDataMutationModule::canHandle(const URL& url, const std::any&) {
    return url.host() == host && route(url) != Route::unknown;
}

void MasterDataMutationModule::registerDependencies() {
    // The master-data calls have no offline answers: the live client serves them in every mode
    // (offline, over the demonstration back-end's addresses).
    registerLiveOnlyApiClient<VeslApiMdmProtocol, VeslApiMdm>();
}

const std::vector<SearchModel::Result>& MasterDataMutationModule::searchEntries() {
    using Result = SearchModel::Result;
    using Context = Result::Context;
    static const std::vector<Result> entries{
        Result::make({
            .title = L10n::mdm_app_settings_personal_details_entry(),
            .summary = L10n::mdm_app_settings_personal_details_entry(),
            .icon = "Icons/MainNavigation/MDM/Outlined-24",
            .selectedIcon = "Icons/MainNavigation/MDM/Inverted-24",
            .confidence = 1.0F,
            .provider = L10n::mdm_app_settings_personal_details_entry(),
            .url = urlFromStaticString("//mdm"),
            .type = Result::ResultType::overview,
            .keywords = L10n::mdm_app_settings_personal_details_entry(),
            .dismissible = false,
            .contexts = {Context::globalMenu(Result::GlobalMenuContext::drillDown)},
        }),
    };
    return entries;
}

SearchPublisher MasterDataMutationModule::search(std::string_view text,
                                                 const std::optional<SearchModel::Result::Context>& context) {
    return filterResults(text, context, searchEntries());
}

} // namespace hvk
