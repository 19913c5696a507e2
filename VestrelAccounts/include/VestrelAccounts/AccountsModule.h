#pragma once
// The accounts module: registers the accounts REST client and answers every route of the host
// "accounts" with a view, a redirect or a publisher of account data. Other features reach
// accounts only through these routes. The financial overview is its one search entry, found by
// its keywords or offered where its context is asked for.
#include "VestrelCore/App/Modular.h"
#include "VestrelCore/App/Searchable.h"

#include <any>
#include <memory>
#include <optional>
#include <string_view>

namespace hvk {

struct VeslApiAccountsProtocol;

struct AccountsModule {
    static constexpr const char* host = "accounts";

    static std::optional<ModularResponse> response(const URL& url, const std::any& data);
    /// Any route of the host "accounts", whatever its path and data.
    static bool canHandle(const URL& url, const std::any& data);
    static void registerDependencies();
    static void prepareForSearch() {}
    static SearchPublisher search(std::string_view text, const std::optional<SearchModel::Result::Context>& context);

    /// The client the data routes call: resolved from the container on first use, then kept.
    static std::shared_ptr<VeslApiAccountsProtocol> apiClient();
};

} // namespace hvk
