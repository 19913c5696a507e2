/*
 * Offers document hits to the global search from facet values fetched ahead, so a search itself
 * sends no request. Control starts in prepareForSearch, which loads the index state; an active
 * index makes the first subscription send the facet request, and the second one stores the
 * aggregations of the answer under the mutex. A search filters a copy of that map, so it finds
 * nothing until both answers have arrived. Two free functions carry an aggregation into the query
 * of a URL and back.
 */
#include "VestrelDocuments/Search/DocumentsGlobalSearchManager.h"

#include "VestrelCore/App/DataURL.h"
#include "VestrelCore/Extensions/SearchFilter.h"
#include "VestrelCore/L10n/L10n.h"
#include "VestrelCore/Networking/URLQueryHelpers.h"
#include "VestrelDocuments/Api/VeslApiDocumentsProtocol.h"
#include "VestrelDocuments/DocumentsModule.h"
#include "dispatch/MainQueue.h"
#include "reactive/Sources.h"
#include "shell/DebugLog.h"

namespace hvk {

namespace {

using GlobalSearch = DocumentsGlobalSearchManager;

// Fills only the gaps, so a caller may hand in some services and leave the rest empty. The
// module's API is asked for inside the lambdas, at the time of a load and not while the manager is
// being built.
GlobalSearch::Services completedGlobalSearchServices(GlobalSearch::Services services) {
    if (!services.searchIndexState)
        services.searchIndexState = [] { return DocumentsModule::api()->getSearchIndexState(); };
    if (!services.searchDocuments)
        services.searchDocuments = [](const std::optional<DocumentsSearchRequestBody>& body) {
            return DocumentsModule::api()->searchDocuments(body);
        };
    if (!services.scheduler)
        services.scheduler = MainQueue::scheduler();
    return services;
}

template <class P>
typename P::Configuration globalSearchProviderConfiguration(const SchedulerPtr& scheduler) {
    typename P::Configuration configuration;
    configuration.scheduler = scheduler;
    return configuration;
}

} // namespace

DocumentsGlobalSearchManager::DocumentsGlobalSearchManager(Services given)
    : searchIndexStateProvider([&given] {
        // The gaps are filled inside the first initializer because the second one reads `given` as
        // well. This needs searchIndexStateProvider to be declared before searchDocumentsProvider
        // in the class, since the declaration order decides which initializer runs first.
        given = completedGlobalSearchServices(std::move(given));
        return std::make_shared<SearchIndexStateProvider>(
            globalSearchProviderConfiguration<SearchIndexStateProvider>(given.scheduler),
            [load = given.searchIndexState](const Void&) { return load(); });
    }())
    , searchDocumentsProvider(std::make_shared<SearchDocumentsProvider>(
          globalSearchProviderConfiguration<SearchDocumentsProvider>(given.scheduler),
          given.searchDocuments)) {
    // Both subscriptions live in `cancellables_`, cleared first by the destructor.
    searchIndexStateProvider->output.publisher()
        .sink([this](const std::optional<DocumentsSearchIndexStateResponse>& state) {
            // A missing or inactive state sends nothing. The input is optional twice over: the
            // outer level belongs to the provider, the inner one to the service, which takes an
            // optional body.
            if (state && state->active)
                searchDocumentsProvider->input =
                    std::optional<std::optional<DocumentsSearchRequestBody>>(facetRequest());
        })
        .store(cancellables_);
    searchDocumentsProvider->output.publisher()
        .sink([this](const std::optional<DocumentsSearchResponse>& response) {
            // A provider drops its answer only when the session ends: the values go with it, so
            // the next customer on this device never sees them.
            std::lock_guard lock(mutex_);
            // Each answer replaces the map as a whole, so values from an earlier answer do not
            // linger.
            if (response)
                availableSearchFilters_ = response->aggregations;
            else
                availableSearchFilters_.clear();
            // What a search typed from now on finds; one typed before found what was held then.
            std::size_t held = 0;
            for (const auto& [name, entries] : availableSearchFilters_)
                held += entries.size();
            debugLog("documents search: " + std::to_string(held) + " facet values held");
        })
        .store(cancellables_);
}

// The sinks capture `this` and write to the map under the mutex, so they have to end before those
// members are destroyed.
DocumentsGlobalSearchManager::~DocumentsGlobalSearchManager() {
    cancellables_.clear();
}

// Hands out a copy made under the lock, so a caller can walk through it while a new answer
// replaces the map.
DocumentsGlobalSearchManager::SearchFilters DocumentsGlobalSearchManager::availableSearchFilters() const {
    std::lock_guard lock(mutex_);
    return availableSearchFilters_;
}

// The sink reads nothing but the aggregations from the answer, so a limit of one document is
// enough.
DocumentsSearchRequestBody DocumentsGlobalSearchManager::facetRequest() {
    DocumentsSearchRequestBody body;
    body.limit = 1;
    body.sortField = DocumentsSearchRequestBody::SortField::documentName;
    return body;
}

// Asks again as long as no active state is held, which covers a failed load and an index that was
// inactive last time. Once the index is active, further calls do nothing.
void DocumentsGlobalSearchManager::prepareForSearch() {
    const auto& state = searchIndexStateProvider->output.value();
    if (!state || !state->active)
        searchIndexStateProvider->reload(false);
}

SearchModel::Result DocumentsGlobalSearchManager::searchResult(const SearchAggregation& aggregation) {
    return SearchModel::Result::make({
        .title = aggregation.phrase,
        .summary = "",
        .resultValue = "(" + std::to_string(aggregation.docCount) + ")",
        .confidence = 1.0F,
        .provider = L10n::appsettings_notifications_overview_documents_label(),
        .url = appendingSearchAggregation(DataURL::Documents::eDocumentsForSearch(), aggregation),
        .type = SearchModel::Result::ResultType::documents,
        .keywords = aggregation.phrase,
        .dismissible = false,
    });
}

AnyPublisher<std::vector<SearchModel::Result>, Never>
DocumentsGlobalSearchManager::search(std::string_view text) const {
    const auto needle = lowercasedText(text);
    std::vector<SearchModel::Result> results;
    // The loop runs over a temporary copy that lives until the loop ends, so the lock is already
    // free while results are built. Empty entries are skipped, an empty text matches every phrase,
    // and a phrase held under two names gives two results.
    for (const auto& [name, entries] : availableSearchFilters())
        for (const auto& entry : entries)
            if (entry && lowercasedText(entry->phrase).find(needle) != std::string::npos)
                results.push_back(searchResult(*entry));
    return Just(std::move(results));
}

// The three keys are the ones fromQueryItems looks up, so a name changed here has to change there
// too.
URL appendingSearchAggregation(const URL& url,
                               const DocumentsSearchResponse::SearchAggregation& aggregation) {
    return appendingQueryParameters(url,
                                    {{"aggregationName", std::string(rawValue(aggregation.aggregationName))},
                                     {"docCount", std::to_string(aggregation.docCount)},
                                     {"phrase", aggregation.phrase}});
}

std::optional<DocumentsSearchResponse::SearchAggregation> searchAggregation(const URL& url) {
    // Turning the pairs into a map leaves one value per name, even when the URL repeats a
    // parameter.
    const auto items = queryParameters(url);
    return DocumentsSearchResponse::SearchAggregation::fromQueryItems(
        std::map<std::string, std::string>(items.begin(), items.end()));
}

} // namespace hvk
