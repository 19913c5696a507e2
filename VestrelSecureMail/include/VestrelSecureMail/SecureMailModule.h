#pragma once
// The module of the host "securemails": the secure mailbox, its lists and details and the
// composer are reached through its routes.
//
//   route                         data                      answer
//   "//securemails/newMail"       `NewMailRouteData`        view: the composer (a reply with a mail)
#include "VestrelCore/App/Modular.h"
#include "VestrelCore/App/SearchModel.h"
#include "VestrelCore/App/Searchable.h"

#include <any>
#include <memory>
#include <optional>
#include <string_view>

namespace hvk {

struct VeslApiSecureMailProtocol;

struct SecureMailModule {
    static constexpr std::string_view host = "securemails";
    static constexpr std::string_view newMailRoute = "//securemails/newMail";

    static std::optional<ModularResponse> response(const URL& url, const std::any& data);
    static bool canHandle(const URL& url, const std::any& data);
    static void registerDependencies();
    static void prepareForSearch() {}

    /// The secure-mail client of the dependency container.
    static std::shared_ptr<VeslApiSecureMailProtocol> api();
};

} // namespace hvk
