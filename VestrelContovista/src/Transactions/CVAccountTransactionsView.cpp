#include "VestrelContovista/Transactions/CVAccountTransactionsView.h"

#include "VestrelCore/App/AppCore.h"
#include "VestrelCore/App/DataURL.h"
#include "VestrelCore/Networking/APIError.h"
#include "VestrelCore/Networking/URLQueryHelpers.h"
#include "VestrelCore/UI/LoadingView.h"
#include "VestrelCore/UI/NetworkFallback.h"
#include "ui/Views.h"

#include <memory>
#include <utility>

namespace hvk {

CVAccountTransactionsView::Lookup
CVAccountTransactionsView::lookUp(const std::vector<ContovistaAccount>& links, const std::string& accountId) {
    for (const auto& link : links) {
        if (!link.finnovaAccountId || *link.finnovaAccountId != accountId)
            continue;
        // A link that leads nowhere is reported like a missing one instead of spinning for ever.
        auto route = URL::parse(link.action);
        if (!route || link.action.empty())
            return {std::nullopt, Error(APIError::notFound())};
        return {appendingQueryParameters(*route, {{"deepLink", "true"}}), std::nullopt};
    }
    return {std::nullopt, Error(APIError::notFound())};
}

AnyView CVAccountTransactionsView::body(ViewContext& cx) const {
    auto provider = cx.stateObject(
        [] { return std::make_shared<ContovistaAccountsProvider>(DataURL::Accounts::contovistaData()); });
    auto& url = cx.state<std::optional<URL>>();
    auto& idsMatchError = cx.state<std::optional<Error>>();
    auto& accounts = cx.observedObject(provider);

    if (url.get())
        return AppCore::sharedView(*url.get());

    const std::weak_ptr<ContovistaAccountsProvider> weakProvider = provider;
    AnyView loading =
        accounts.error.value() ? EmptyView() : LoadingView{.scheme = LoadingViewScheme::blur}.body();
    auto content = loading.onAppear([weakProvider] {
        if (auto shown = weakProvider.lock())
            shown->reload(false);
    });

    // Every failure gets the general error page, whatever the contract's overview type: without
    // it a missing link or a failed load would leave a spinner or an empty screen for ever.
    content = networkFallback(content, idsMatchError.binding(), true, true, true, nullptr, nullptr);
    auto providerError = Binding<std::optional<Error>>(
        [weakProvider]() -> std::optional<Error> {
            auto shown = weakProvider.lock();
            return shown ? shown->error.value() : std::nullopt;
        },
        [weakProvider](std::optional<Error> error) {
            if (auto shown = weakProvider.lock())
                shown->error = std::move(error);
        });
    content = networkFallback(content, providerError, true, true, true, nullptr, nullptr);
    // Outside the error pages, so that an answer after a retry from an error page still counts.
    return content.onReceive(
        accounts.output.publisher(),
        std::function<void(const std::optional<std::vector<ContovistaAccount>>&)>(
            [url, idsMatchError, id = accountId](const std::optional<std::vector<ContovistaAccount>>& links) {
                if (!links)
                    return;
                auto found = lookUp(*links, id);
                url.set(std::move(found.url));
                idsMatchError.set(std::move(found.error));
            }));
}

} // namespace hvk
