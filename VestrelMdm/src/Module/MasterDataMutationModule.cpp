#include "VestrelMdm/Module/MasterDataMutationModule.h"

#include "VestrelCore/Networking/LiveOnlyApiClient.h"
#include "VestrelCore/Networking/URLQueryHelpers.h"
#include "VestrelMdm/Api/VeslApiMdmProtocol.h"
#include "VestrelMdm/ChangeAddress/ChangeAddressFormViewModel.h"
#include "VestrelMdm/Models/AddressChange.h"
#include "VestrelMdm/Views/ChangeAddressFormView.h"
#include "VestrelMdm/Views/ChangeAddressSummaryView.h"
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

} // namespace

MasterDataMutationModule::Route MasterDataMutationModule::route(const URL& url) {
    const auto last = url.lastPathComponent();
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
    case Route::changeAddress:
        return mdmChangeAddressForm(url, data);
    case Route::changeAddressSummary:
        if (const auto* pair = std::any_cast<ChangeAddressRouteData>(&data))
            return ModularResponse::makeView([pair = *pair] {
                return ChangeAddressSummaryView{.activeChangeAddressLink = pair.second,
                                                .address = pair.first};
            });
        return std::nullopt;
    case Route::unknown:
        break;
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

SearchPublisher MasterDataMutationModule::search(std::string_view,
                                                 const std::optional<SearchModel::Result::Context>&) {
    return Just(SearchResults{});
}

} // namespace hvk
