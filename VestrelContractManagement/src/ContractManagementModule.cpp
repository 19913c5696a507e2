#include "VestrelContractManagement/ContractManagementModule.h"

#include "VestrelContractManagement/ContractListView.h"
#include "VestrelCore/Extensions/SearchFilter.h"
#include "VestrelCore/L10n/L10n.h"
#include "VestrelCore/Networking/URLQueryHelpers.h"

#include <vector>

namespace hvk {

std::optional<ContractManagementDeepLink> ContractManagementDeepLinks::from(const URL& url) {
    if (url.absoluteString() == overview)
        return ContractManagementDeepLink::overview;
    return std::nullopt;
}

std::optional<ModularResponse> ContractManagementModule::response(const URL& url, const std::any&) {
    if (!ContractManagementDeepLinks::from(url))
        return std::nullopt;
    return ModularResponse::makeView(AnyView(ContractListView{}));
}

bool ContractManagementModule::canHandle(const URL& url, const std::any&) {
    return ContractManagementDeepLinks::from(url).has_value();
}

SearchModel::Result ContractManagementModule::searchEntry() {
    using Result = SearchModel::Result;
    using Context = Result::Context;
    return Result::make({
        .title = L10n::contract_management_module_menu_button_title(),
        .summary = "",
        .icon = "Icons/Admin/MultiContract/Outlined-30",
        .confidence = 1.0F,
        .provider = L10n::device_and_contract_management_title(),
        .url = urlFromStaticString(ContractManagementDeepLinks::overview),
        .type = Result::ResultType::action,
        .keywords = L10n::contract_management_module_keywords(),
        .dismissible = false,
        .contexts = {Context::shortcut(), Context::globalMenu(Result::GlobalMenuContext::drillDown)},
    });
}

SearchPublisher ContractManagementModule::search(std::string_view text,
                                                 const std::optional<SearchModel::Result::Context>& context) {
    return filterResults(text, context, std::vector<SearchModel::Result>{searchEntry()});
}

} // namespace hvk
