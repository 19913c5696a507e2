#pragma once
// The module of "//startup": the splash screen and the start-up checks around the app's content,
// the routes of the checks' to-dos and their entries in the to-do context of the search.
#include "VestrelCore/App/Modular.h"
#include "VestrelCore/App/Searchable.h"

#include <any>
#include <optional>
#include <string_view>

namespace hvk {

struct StartupModule {
    static std::optional<ModularResponse> response(const URL& url, const std::any& data);
    static bool canHandle(const URL& url, const std::any& data);
    static void registerDependencies();
    static void prepareForSearch() {}
    static SearchPublisher search(std::string_view text, const std::optional<SearchModel::Result::Context>& context);
};

} // namespace hvk
