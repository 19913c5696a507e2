#include "VestrelCore/App/AppCore.h"

#include "VestrelCore/Storage/SecureLocalStore.h"
#include "foundation/Data.h"
#include "json/JSONDecoder.h"
#include "json/JSONEncoder.h"

#include <exception>
#include <string_view>

namespace hvk {

namespace {

constexpr std::string_view recentSearchesKey = "recentSearches";

} // namespace

// --- Recent searches ---

void AppCore::loadRecentSearches() {
    if (!secureLocalStore)
        return;
    auto stored = secureLocalStore->load(std::string(recentSearchesKey));
    if (!stored)
        return;
    try {
        recentSearches = JSONDecoder::shared().decode<std::vector<std::string>>(stringFromData(*stored));
    } catch (const std::exception&) {
        // Unreadable: the list stays empty.
    }
}

void AppCore::storeRecentSearches() const {
    if (!secureLocalStore)
        return;
    secureLocalStore->save(std::string(recentSearchesKey),
                           dataFromString(JSONEncoder::shared().encode(recentSearches.value())));
}

// --- Search ---

void AppCore::appendSearchResults(std::vector<SearchModel::Result> batch) {
    appendSearchResults(std::move(batch), searchGeneration_);
}

void AppCore::appendSearchResults(std::vector<SearchModel::Result> batch, std::uint64_t generation) {
    if (generation != searchGeneration_)
        return;
    auto merged = searchResults.value();
    merged.insert(merged.end(), batch.begin(), batch.end());
    searchResults = std::move(merged);
}

void AppCore::prepareModulesForSearch() {
    for (const auto& module : modules())
        module.prepareForSearch();
}

void AppCore::addRecentSearch(std::optional<std::string> text) {
    auto entry = text ? std::move(*text) : searchText.value();
    if (entry.empty())
        return;
    auto list = recentSearches.value();
    list.insert(list.begin(), std::move(entry));
    recentSearches = std::move(list);
}

void AppCore::clearRecentSearches() {
    recentSearches = {};
}

} // namespace hvk
