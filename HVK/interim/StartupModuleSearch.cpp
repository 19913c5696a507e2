// Until the start-up checks land: no to-dos to offer.
#include "VestrelStartup/StartupModule.h"
#include "reactive/Sources.h"

namespace hvk {

SearchPublisher StartupModule::search(std::string_view, const std::optional<SearchModel::Result::Context>&) {
    return Just(SearchResults{});
}

} // namespace hvk
