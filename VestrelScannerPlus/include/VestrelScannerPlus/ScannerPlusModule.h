#pragma once
// The module of the host "scanner-plus": every route with that host opens the pairing screen,
// with or without a login. "//scanner-plus?sessionUUID=<identifier>" brings a web session to
// pair with, which the user is asked about first; without it the screen starts paired with the
// session approved earlier in this process, or pairing. Its search entry shows in the global
// menu and the text search while the contract's scanner switch is on.
#include "VestrelCore/App/Modular.h"
#include "VestrelCore/App/Searchable.h"
#include "VestrelScannerPlus/ScannerPlusViewModel.h"

#include <any>
#include <optional>
#include <string_view>

namespace hvk {

struct ScannerPlusModule {
    static constexpr std::string_view host = "scanner-plus";

    static std::optional<ModularResponse> response(const URL& url, const std::any& data);
    static bool canHandle(const URL& url, const std::any& data);
    /// The REST client of the pairing calls, and the one pairing store of the process, which
    /// forgets the pairing when a logged-in session ends.
    static void registerDependencies();
    static void prepareForSearch() {}
    static SearchPublisher search(std::string_view text,
                                  const std::optional<SearchModel::Result::Context>& context);

    /// The state the screen of `url` starts in, given what `storage` holds.
    static ScannerPlusViewModel::State initialState(const URL& url,
                                                    const ScannerPlusStorageProtocol& storage);
};

} // namespace hvk
