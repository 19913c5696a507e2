#include "VestrelCore/App/AppCore.h"

#include "VestrelCore/Extensions/SearchFilter.h"
#include "VestrelCore/Extensions/StringUtilities.h"
#include "VestrelCore/Storage/SecureLocalStore.h"
#include "dispatch/MainQueue.h"
#include "foundation/Data.h"
#include "json/JSONDecoder.h"
#include "json/JSONEncoder.h"

#include <algorithm>
#include <chrono>
#include <exception>
#include <future>
#include <limits>
#include <string_view>
#include <unordered_set>

namespace hvk {

namespace federated_search {

constexpr std::string_view recentSearchesKey = "recentSearches";
constexpr std::size_t recentSearchesKept = 5;
constexpr auto typingPause = std::chrono::milliseconds(500);
/// A batch that belongs to whichever search is running when it is merged.
constexpr std::uint64_t untaggedBatch = std::numeric_limits<std::uint64_t>::max();

/// Runs `work` on the main scheduler and waits for it (inline when already on the main queue).
void runOnMainAndWait(const SchedulerPtr& main, const std::function<void()>& work) {
    if (auto* queue = dynamic_cast<MainQueue*>(main.get())) {
        queue->sync(work);
        return;
    }
    auto done = std::make_shared<std::promise<void>>();
    auto finished = done->get_future();
    main->schedule([done, work] {
        work();
        done->set_value();
    });
    // A scheduler dropped with the hop still pending breaks the promise, which ends the wait.
    finished.wait();
}

/// Highest confidence first, stable; the first of equal results (same id) stays.
std::vector<SearchModel::Result> mergedResults(std::vector<SearchModel::Result> list,
                                               std::vector<SearchModel::Result> batch) {
    list.insert(list.end(), std::make_move_iterator(batch.begin()), std::make_move_iterator(batch.end()));
    std::stable_sort(list.begin(), list.end(),
                     [](const SearchModel::Result& a, const SearchModel::Result& b) {
                         return a.confidence > b.confidence;
                     });
    std::unordered_set<std::string> seen;
    std::vector<SearchModel::Result> unique;
    unique.reserve(list.size());
    for (auto& result : list)
        if (seen.insert(result.id()).second)
            unique.push_back(std::move(result));
    return unique;
}

} // namespace federated_search

// --- Recent searches ---

void AppCore::loadRecentSearches() {
    if (secureLocalStore) {
        if (auto stored = secureLocalStore->load(std::string(federated_search::recentSearchesKey))) {
            try {
                recentSearches =
                    JSONDecoder::shared().decode<std::vector<std::string>>(stringFromData(*stored));
            } catch (const std::exception&) {
                // Unreadable: the list stays empty.
            }
        }
    }
    // The pipeline follows the load; made once, also when the constructor sets it up itself.
    if (!cancellable)
        setUpSearchPipeline();
}

void AppCore::storeRecentSearches() const {
    if (!secureLocalStore)
        return;
    secureLocalStore->save(std::string(federated_search::recentSearchesKey),
                           dataFromString(JSONEncoder::shared().encode(recentSearches.value())));
}

void AppCore::addRecentSearch(std::optional<std::string> text) {
    auto entry = text ? std::move(*text) : searchText.value();
    if (characterCount(entry) < 3)
        return;
    std::vector<std::string> list{std::move(entry)};
    for (const auto& previous : recentSearches.value())
        if (std::find(list.begin(), list.end(), previous) == list.end())
            list.push_back(previous);
    if (list.size() > federated_search::recentSearchesKept)
        list.resize(federated_search::recentSearchesKept);
    recentSearches = std::move(list);
}

void AppCore::clearRecentSearches() {
    if (secureLocalStore)
        secureLocalStore->delete_(std::string(federated_search::recentSearchesKey));
    recentSearches = {};
}

// --- Search ---

SearchPublisher AppCore::search(std::string_view text,
                                const std::optional<SearchModel::Result::Context>& context) {
    std::vector<SearchPublisher> answers;
    for (const auto& module : modules())
        if (module.search)
            answers.push_back(module.search(text, context));
    return merge(std::move(answers));
}

void AppCore::setUpSearchPipeline() {
    searchText.publisher()
        .sink([this](const std::string& text) {
            if (characterCount(text) < 3)
                searchResults = {};
            else
                isSearching = true;
        })
        .store(cancellables);
    // The length is tested before trimming: "  ab" is searched as "ab".
    cancellable =
        searchText.publisher()
            .filter([](const std::string& text) { return characterCount(text) > 2; })
            .debounce(federated_search::typingPause, mainScheduler_)
            .map([](const std::string& text) { return trimmingWhitespaceAndNewlines(lowercasedText(text)); })
            .sink([this](const std::string& text) { startSearch(text); });
}

void AppCore::startSearch(std::string text) {
    cancellableSearch.cancel();
    searchResults = {};
    const auto generation = ++searchGeneration_;
    cancellableSearch = search(text, std::nullopt).sink([this, generation](const SearchResults& batch) {
        appendSearchResults(batch, generation);
    });
}

void AppCore::appendSearchResults(std::vector<SearchModel::Result> batch) {
    appendSearchResults(std::move(batch), federated_search::untaggedBatch);
}

void AppCore::appendSearchResults(std::vector<SearchModel::Result> batch, std::uint64_t generation) {
    // Merged off the main queue; the list is read and published on it, where searches start, so a
    // batch of an abandoned search is dropped at either end.
    std::weak_ptr<AppCore> weakSelf = weak_from_this();
    resultsQueue->async([weakSelf, main = mainScheduler_, generation, batch = std::move(batch)]() mutable {
        auto isCurrent = [generation](const AppCore& core) {
            return generation == federated_search::untaggedBatch || generation == core.searchGeneration_;
        };
        std::optional<std::vector<SearchModel::Result>> current;
        federated_search::runOnMainAndWait(main, [&] {
            if (auto self = weakSelf.lock(); self && isCurrent(*self))
                current = self->searchResults.value();
        });
        if (!current)
            return;
        const auto read = *current;
        auto merged = federated_search::mergedResults(std::move(*current), batch);
        federated_search::runOnMainAndWait(main, [&] {
            auto self = weakSelf.lock();
            if (!self || !isCurrent(*self))
                return;
            // The list changed on the main queue while this batch was merged (a shortened text
            // emptied it): the batch joins the list as it is now, which must not come back.
            if (self->searchResults.value() != read)
                merged = federated_search::mergedResults(self->searchResults.value(), std::move(batch));
            self->searchResults = std::move(merged);
            self->isSearching = false;
        });
    });
}

void AppCore::prepareModulesForSearch() {
    for (const auto& module : modules())
        module.prepareForSearch();
}

} // namespace hvk
