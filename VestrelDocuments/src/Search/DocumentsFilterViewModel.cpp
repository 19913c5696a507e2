/*
 * Turns the choices of a document filter screen into search requests, and the answers into counts,
 * banners, pills and a show button state. Assigning an observable choice runs its handler, which
 * calls runSearch and then updates the matching pill. runSearch builds a request body from the
 * current choices and puts it into the search provider, whose output or error comes back through
 * the receive methods. The handlers must be installed before the providers are observed, and
 * onAppear must be called to load the index state, accounts and profile. Handlers may assign other
 * choices, so one action can run several of them, and runSearch drops a body equal to the last
 * one.
 */
#include "VestrelDocuments/Search/DocumentsFilterViewModel.h"

#include "VestrelCore/App/DataURL.h"
#include "VestrelCore/Extensions/DateExtensions.h"
#include "VestrelCore/Extensions/SearchFilter.h"
#include "VestrelCore/L10n/L10n.h"
#include "VestrelCore/Networking/APIError.h"
#include "VestrelCore/Profile/VeslApiProfileProtocol.h"
#include "VestrelDocuments/Api/VeslApiDocumentsProtocol.h"
#include "VestrelDocuments/DocumentsModule.h"
#include "reactive/Sources.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <utility>

namespace hvk {

namespace {

using FilterModel = DocumentsFilterViewModel;
using PillType = DocumentFilterPill::PillType;

// Fills in the module's own sources where the caller left a function empty, so a caller can
// replace one source and keep the rest. The accounts source and the scheduler stay as given,
// because their absence still decides a case in filterAccountsProvider.
FilterModel::Services completedFilterServices(FilterModel::Services services) {
    if (!services.searchIndexState)
        services.searchIndexState = [] { return DocumentsModule::api()->getSearchIndexState(); };
    if (!services.searchDocuments)
        services.searchDocuments = [](const std::optional<DocumentsSearchRequestBody>& body) {
            return DocumentsModule::api()->searchDocuments(body);
        };
    if (!services.profileParameters)
        services.profileParameters = [] {
            // The profile client of the shared container, resolved once for every filter.
            const auto api = profileApi();
            // A missing client becomes a failed publisher rather than a null dereference, so the
            // profile provider sees an ordinary error.
            if (!api)
                return Fail<ContractResponse::ProfileParameters>(Error(APIError::timeout()));
            return api->getContract().map(
                [](const ContractResponse& contract) { return contract.profileParameters; });
        };
    if (!services.now)
        services.now = [] { return Date::now(); };
    return services;
}

// Without a scheduler the provider keeps the default of its own configuration type.
template <class P> typename P::Configuration filterProviderConfiguration(const SchedulerPtr& scheduler) {
    typename P::Configuration configuration;
    if (scheduler)
        configuration.scheduler = scheduler;
    return configuration;
}

// The accounts come from the accounts module's route, bound the usual way unless a test gives
// its own source or scheduler.
std::shared_ptr<FilterModel::AccountsProvider> filterAccountsProvider(const FilterModel::Services& services) {
    using P = FilterModel::AccountsProvider;
    if (!services.accounts && !services.scheduler)
        return std::make_shared<P>(DataURL::Accounts::data());
    // Copied into the closure because the provider can call it long after the services argument is
    // gone. It may still be empty here, when just a scheduler was given, and the closure then
    // falls back to the route.
    auto accounts = services.accounts;
    return std::make_shared<P>(filterProviderConfiguration<P>(services.scheduler), [accounts](const Void&) {
        if (accounts)
            return accounts();
        return loading::routePublisher<FilterModel::AccountList>(DataURL::Accounts::data(), {});
    });
}

// A profile value that must be a whole decimal number: an optional sign and digits only.
// Values beyond what a day count or a limit can hold count as absent.
std::optional<std::int64_t> filterProfileInteger(const std::optional<std::string>& text) {
    if (!text || text->empty())
        return std::nullopt;
    const char* first = text->data();
    const char* last = first + text->size();
    // std::from_chars accepts a minus but no plus, so a leading plus is skipped by hand.
    if (*first == '+')
        ++first;
    // A lone "+" has nothing left to read and counts as absent. Once a plus was skipped, a minus
    // may not follow: "+-5" would otherwise be read as -5, while plain "-5" goes through.
    if (first == last || (*first == '-' && first != text->data()))
        return std::nullopt;
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(first, last, value);
    // The whole text must be used up. "30 days" parses as 30 but stops at the space, so end
    // differs from last and the value is absent.
    if (error != std::errc() || end != last)
        return std::nullopt;
    // The smallest int is left out as well, because setDefaultTimeRange negates the value as an
    // int and that one has no positive counterpart. With a 32-bit int, -2147483647 passes and
    // -2147483648 does not.
    if (value < std::numeric_limits<int>::min() + 1 || value > std::numeric_limits<int>::max())
        return std::nullopt;
    return value;
}

} // namespace

// Completes the services first and then delegates, so the other constructor can copy the functions
// into its providers without checking for empty ones. The trailing 0 has no meaning beyond
// choosing that overload.
DocumentsFilterViewModel::DocumentsFilterViewModel(bool shouldInitiallyFilterBySpecificAccount,
                                                   std::shared_ptr<const AccountProtocol> account,
                                                   Services services)
    : DocumentsFilterViewModel(shouldInitiallyFilterBySpecificAccount, std::move(account),
                               completedFilterServices(std::move(services)), 0) {}

DocumentsFilterViewModel::DocumentsFilterViewModel(bool shouldInitiallyFilterBySpecificAccount,
                                                   std::shared_ptr<const AccountProtocol> account,
                                                   Services services, int)
    : searchIndexStateProvider(std::make_shared<SearchIndexStateProvider>(
          filterProviderConfiguration<SearchIndexStateProvider>(services.scheduler),
          [load = services.searchIndexState](const Void&) { return load(); }))
    , searchDocumentsProvider(std::make_shared<SearchDocumentsProvider>(
          filterProviderConfiguration<SearchDocumentsProvider>(services.scheduler), services.searchDocuments))
    , accountsProvider(filterAccountsProvider(services))
    , profileProvider(std::make_shared<ProfileProvider>(
          filterProviderConfiguration<ProfileProvider>(services.scheduler),
          [load = services.profileParameters](const Void&) { return load(); }))
    , shouldInitiallyFilterBySpecificAccount(shouldInitiallyFilterBySpecificAccount)
    , account(std::move(account))
    , now_(std::move(services.now)) {
    // Choices come first: a provider that delivers on subscription can lead to assignments such as
    // the time range switch, and those need their handlers in place to search and set pills.
    observeChoices();
    observeProviders();
}

DocumentsFilterViewModel::~DocumentsFilterViewModel() {
    cancellables_.clear();
}

void DocumentsFilterViewModel::observeChoices() {
    // The handlers run after every assignment, also of an equal value, whoever assigns.
    isTimeRangeEnabled.setDidSet([this](const bool&) { timeRangeEnabledDidChange(); });
    timeRangeStartDate.setDidSet([this](const std::optional<Date>&) { startDateDidChange(); });
    timeRangeEndDate.setDidSet([this](const std::optional<Date>&) { endDateDidChange(); });
    isAmountRangeEnabled.setDidSet([this](const bool&) { amountRangeEnabledDidChange(); });
    amountRangeMinimum.setDidSet([this](const std::optional<std::int64_t>&) { amountMinimumDidChange(); });
    amountRangeMaximum.setDidSet([this](const std::optional<std::int64_t>&) { amountMaximumDidChange(); });
    // A text that reads as no amount is no filter either: the button is off until it is corrected.
    for (auto* unreadable : {&amountRangeMinimumUnreadable, &amountRangeMaximumUnreadable})
        unreadable->setDidSet([this](const bool& now) {
            // Going back to false does not turn the button on. That is left to updateShowButton
            // when the next answer arrives.
            if (now)
                shouldDisableShowButton = true;
        });
    selectedDocumentType.setDidSet(
        [this](const std::optional<SearchAggregation>&) { documentTypeDidChange(); });
    selectedCategory.setDidSet([this](const std::optional<SearchAggregation>&) { categoryDidChange(); });
    selectedAccount.setDidSet([this](const std::optional<AccountSearchAggregation>&) { accountDidChange(); });
}

void DocumentsFilterViewModel::observeProviders() {
    // Every subscription lives in `cancellables_`, cleared first by the destructor, so `this`
    // outlives each of them. An empty output (nothing yet, or the session ended) does nothing.
    searchIndexStateProvider->output.publisher()
        .sink([this](const std::optional<DocumentsSearchIndexStateResponse>& state) {
            if (state)
                receiveSearchIndexState(*state);
        })
        .store(cancellables_);
    searchDocumentsProvider->output.publisher()
        .sink([this](const std::optional<DocumentsSearchResponse>& response) {
            if (response)
                receiveSearchResponse(*response);
        })
        .store(cancellables_);
    // Failures need their own subscription, since the output handler alone would leave isLoading
    // set after a failed search.
    searchDocumentsProvider->error.publisher()
        .sink([this](const std::optional<Error>& error) {
            if (error)
                receiveSearchFailure();
        })
        .store(cancellables_);
    accountsProvider->output.publisher()
        .sink([this](const std::optional<AccountList>& list) {
            if (list)
                receiveAccounts(*list);
        })
        .store(cancellables_);
    profileProvider->output.publisher()
        .sink([this](const std::optional<ContractResponse::ProfileParameters>& parameters) {
            if (parameters)
                receiveProfileParameters(*parameters);
        })
        .store(cancellables_);
}

// Tells two cases apart: no answer yet, or an answer without this key, gives nullopt, while a key
// that is present gives whatever entries it has. The two methods below follow the same rule.
std::optional<std::vector<DocumentsFilterViewModel::SearchAggregation>>
DocumentsFilterViewModel::nameAggregations() const {
    if (!searchResponse || !searchResponse->aggregations.contains("name"))
        return std::nullopt;
    return searchResponse->entries("name");
}

std::optional<std::vector<DocumentsFilterViewModel::SearchAggregation>>
DocumentsFilterViewModel::categoryAggregations() const {
    if (!searchResponse || !searchResponse->aggregations.contains("categories"))
        return std::nullopt;
    return searchResponse->entries("categories");
}

std::optional<std::vector<DocumentsFilterViewModel::SearchAggregation>>
DocumentsFilterViewModel::accountDescriptionAggregations() const {
    if (!searchResponse || !searchResponse->aggregations.contains("accountDescription"))
        return std::nullopt;
    return searchResponse->entries("accountDescription");
}

// The screen holds one choice but the request field takes a list, so the phrase is wrapped in a
// list of one. No choice leaves the field unset instead of sending an empty list.
std::optional<std::vector<std::string>> DocumentsFilterViewModel::selectedDocumentTypes() const {
    if (!selectedDocumentType.value())
        return std::nullopt;
    return std::vector<std::string>{selectedDocumentType.value()->phrase};
}

std::optional<std::vector<std::string>> DocumentsFilterViewModel::selectedCategories() const {
    if (!selectedCategory.value())
        return std::nullopt;
    return std::vector<std::string>{selectedCategory.value()->phrase};
}

std::optional<std::vector<std::string>> DocumentsFilterViewModel::selectedAccountDescriptions() const {
    if (!selectedAccount.value())
        return std::nullopt;
    return std::vector<std::string>{selectedAccount.value()->account.phrase};
}

// Builds the request from the current values alone and changes nothing, so runSearch can compare
// the result with the last body sent.
DocumentsSearchRequestBody DocumentsFilterViewModel::searchRequestBody() const {
    DocumentsSearchRequestBody body;
    body.limit = maxNumberOfDocuments;
    body.sortField = DocumentsSearchRequestBody::SortField::documentName;
    body.name = selectedDocumentTypes();
    body.categories = selectedCategories();
    body.accountDescription = selectedAccountDescriptions();
    const auto& minimum = amountRangeMinimum.value();
    const auto& maximum = amountRangeMaximum.value();
    // Amounts count just while their switch is on, and one bound is enough. This differs from the
    // dates below, which count even when their switch is off.
    if (isAmountRangeEnabled.value() && (minimum || maximum))
        body.amountRange = DocumentsSearchRequestBody::AmountRange{minimum, maximum, std::nullopt};
    DocumentsSearchRequestBody::TimeRange range;
    const auto& start = timeRangeStartDate.value();
    const auto& end = timeRangeEndDate.value();
    // Any date or the switch itself produces a range. With a start of 3 May and no end, asked on
    // 10 May, it runs from the start of 3 May to the end of 10 May. With the switch on and no
    // dates, from stays empty and to is the end of today.
    if (start || end || isTimeRangeEnabled.value()) {
        if (start)
            range.from = startOfDay(*start);
        range.to = endOfDay(end ? *end : now_());
    }
    // Set in every case, so without dates and with the switch off the body carries a range whose
    // ends were left at their defaults.
    body.timeRange = range;
    return body;
}

void DocumentsFilterViewModel::runSearch() {
    auto body = searchRequestBody();
    const auto& current = searchDocumentsProvider->input.value();
    // The input has two levels: the outer optional is empty until a first search, the inner one is
    // the body. Equal bodies stop here, which lets the handlers call runSearch freely while they
    // clear or set several values in a row. Nothing below runs then, including the amount check.
    if (current && *current == std::optional<DocumentsSearchRequestBody>(body))
        return;
    validateAmountRange();
    // Loading is on before the input goes in: a source that answers at once must find it set.
    isLoading = true;
    if (shouldShowSearchErrorBanner.value())
        shouldShowSearchErrorBanner = false;
    searchDocumentsProvider->input =
        std::optional<std::optional<DocumentsSearchRequestBody>>(std::move(body));
}

// After a failure the input still holds the same body, so runSearch would return early. The
// provider is reloaded instead, and runSearch serves just the case where nothing was searched yet.
void DocumentsFilterViewModel::retrySearch() {
    if (!searchDocumentsProvider->input.value())
        return runSearch();
    isLoading = true;
    shouldShowSearchErrorBanner = false;
    searchDocumentsProvider->reload(true);
}

// Compares the bounds when both are present: 100 to 50 is a mismatch, 50 to 50 is not. It can turn
// the show button off but never on, because the documents at hand belong to an earlier search
// until the new answer calls updateShowButton.
void DocumentsFilterViewModel::validateAmountRange() {
    const auto& minimum = amountRangeMinimum.value();
    const auto& maximum = amountRangeMaximum.value();
    if (minimum && maximum && *maximum < *minimum) {
        shouldShowAmountRangeMismatchMessage = true;
        shouldDisableShowButton = true;
    } else {
        shouldShowAmountRangeMismatchMessage = false;
    }
}

// An active index starts a search with the choices as they stand. If the profile arrived first and
// already searched with them, runSearch drops the repeat.
void DocumentsFilterViewModel::receiveSearchIndexState(const DocumentsSearchIndexStateResponse& state) {
    shouldShowSearchIndexInactiveBanner = !state.active;
    if (state.active)
        runSearch();
}

void DocumentsFilterViewModel::receiveSearchResponse(const DocumentsSearchResponse& response) {
    // Stored before it is applied, because applySearchResponse and selectInitialAccount read the
    // member and not the argument.
    searchResponse = response;
    applySearchResponse();
    isLoading = false;
}

void DocumentsFilterViewModel::receiveSearchFailure() {
    // Without this the show button would spin for good. The counts keep the last answer's, but
    // that answer was for other choices: showing its documents under the new pills would be wrong.
    isLoading = false;
    shouldShowSearchErrorBanner = true;
    shouldDisableShowButton = true;
}

void DocumentsFilterViewModel::receiveAccounts(const AccountList& list) {
    accounts = std::optional<AccountList>(list);
}

void DocumentsFilterViewModel::receiveProfileParameters(
    const ContractResponse::ProfileParameters& parameters) {
    profileParameterEDocDaysBack = parameters;
    applyProfileParameters();
}

// The message needs a count above the limit: with a limit of 100, 100 documents show none and 101
// do. Passing 0 also clears an older message as long as the limit is not negative.
void DocumentsFilterViewModel::setNumberOfDocuments(std::int64_t count) {
    numberOfDocuments = count;
    shouldShowTooManyResultsMessage = count > maxNumberOfDocuments;
}

// The one place here that can turn the show button back on. It weighs all reasons for keeping it
// off together, so an answer with documents cannot override a bad amount entry.
void DocumentsFilterViewModel::updateShowButton(bool foundDocuments) {
    // An inverted amount range keeps the button off even when its search finds documents:
    // showing them would hide that the range was not understood.
    const auto& minimum = amountRangeMinimum.value();
    const auto& maximum = amountRangeMaximum.value();
    const bool inverted = minimum && maximum && *maximum < *minimum;
    const bool unreadable = isAmountRangeEnabled.value() &&
                            (amountRangeMinimumUnreadable.value() || amountRangeMaximumUnreadable.value());
    shouldDisableShowButton = !foundDocuments || inverted || unreadable;
}

void DocumentsFilterViewModel::applySearchResponse() {
    // The first answer serves to find the entry of the given account. Selecting it runs a narrower
    // search, whose answer passes this check because the flag is set by then and goes on to fill
    // the counts.
    if (shouldInitiallyFilterBySpecificAccount && !initialAccountSelectionSet.value()) {
        selectInitialAccount();
        return;
    }
    const auto& ids = searchResponse->documentIds;
    if (!ids.empty()) {
        showNoResultsBanner = false;
        setNumberOfDocuments(static_cast<std::int64_t>(ids.size()));
        updateShowButton(true);
        filterParameters =
            std::optional<DocumentFilterParameters>(DocumentFilterParameters{TimePeriod::month, ids});
    } else {
        showNoResultsBanner = true;
        setNumberOfDocuments(0);
        updateShowButton(false);
        // Cleared so that the documents of an earlier answer are not kept next to a count of zero.
        filterParameters = std::nullopt;
    }
}

void DocumentsFilterViewModel::applyProfileParameters() {
    const auto& parameters = profileParameterEDocDaysBack;
    // Must be set before the switch below, whose handler reads it to choose the default dates. An
    // unreadable number counts as absent, and no default dates are set then.
    eDocDaysBackValue = parameters ? filterProfileInteger(parameters->edocDaysBack) : std::nullopt;
    isTimeRangeEnabled = true;
    // A missing or unreadable maximum leaves the present limit in place.
    if (parameters)
        if (const auto limit = filterProfileInteger(parameters->edocResultMax))
            maxNumberOfDocuments = *limit;
}

void DocumentsFilterViewModel::selectInitialAccount() {
    if (!account || !searchResponse)
        return;
    // Set before the assignment below: that assignment starts a search, and a source that answers
    // at once would come back through applySearchResponse, find the flag unset and select the
    // account again.
    initialAccountSelectionSet = true;
    const auto phrase = accountDescriptionPhrase(*account);
    for (const auto& entry : searchResponse->entries("accountDescription")) {
        if (entry.phrase != phrase)
            continue;
        selectedAccount = std::optional<AccountSearchAggregation>(AccountSearchAggregation{
            entry, account->category(), account->groupName(), account->iban(), account->accountNumber()});
        // One match is enough. Going on could select a later entry with the same phrase and start
        // another search.
        return;
    }
}

// Keeps at most one pill for the type by removing the old one before adding the new, then orders
// the pills by the enum value of their type, whatever order the user chose them in. The work is
// done on a copy and assigned once, so observers never see the pill missing in between.
void DocumentsFilterViewModel::setPill(PillType type, std::string name) {
    auto pills = selectedFilters.value();
    std::erase_if(pills, [type](const DocumentFilterPill& pill) { return pill.id == type; });
    pills.push_back(DocumentFilterPill{type, std::move(name)});
    std::stable_sort(pills.begin(), pills.end(),
                     [](const DocumentFilterPill& a, const DocumentFilterPill& b) { return a.id < b.id; });
    selectedFilters = std::move(pills);
}

// Assigns just when a pill was really removed. Callers can therefore remove a pill twice without a
// second notification, which removeFilter and the handlers rely on.
void DocumentsFilterViewModel::removePill(PillType type) {
    auto pills = selectedFilters.value();
    if (std::erase_if(pills, [type](const DocumentFilterPill& pill) { return pill.id == type; }) > 0)
        selectedFilters = std::move(pills);
}

void DocumentsFilterViewModel::startDateDidChange() {
    // The handler runs after the assignment, so the search already sees the new date. The other
    // handlers follow the same order of search first and pill second.
    runSearch();
    if (const auto& date = timeRangeStartDate.value())
        setPill(PillType::rangeFrom, L10n::generic_from() + " " + shortDateText(*date));
    else
        removePill(PillType::rangeFrom);
}

void DocumentsFilterViewModel::endDateDidChange() {
    runSearch();
    if (const auto& date = timeRangeEndDate.value())
        setPill(PillType::rangeTo, L10n::generic_until() + " " + shortDateText(*date));
    else
        removePill(PillType::rangeTo);
}

void DocumentsFilterViewModel::timeRangeEnabledDidChange() {
    runSearch();
    // With dates of 3 May and 10 May, switching off changes nothing in the body yet, as dates
    // count without the switch, so the search above is dropped. Clearing the start then searches
    // up to 10 May, and clearing the end searches without a range.
    if (!isTimeRangeEnabled.value()) {
        clearTimeRange();
        removePill(PillType::rangeFrom);
        removePill(PillType::rangeTo);
        return;
    }
    // A start date that is already there is kept and just gets its pill back. The default range is
    // used when the start is missing and the profile gave a day count.
    if (!timeRangeStartDate.value()) {
        if (eDocDaysBackValue)
            setDefaultTimeRange();
    } else {
        setPill(PillType::rangeFrom, L10n::generic_from() + " " + shortDateText(*timeRangeStartDate.value()));
    }
    if (const auto& end = timeRangeEndDate.value())
        setPill(PillType::rangeTo, L10n::generic_until() + " " + shortDateText(*end));
}

// A day count of 30 gives a range from 30 days ago to now. Assigning the start searches up to the
// end of today if no end was set, so the end assigned next leads to the same body and no second
// search. The pills come from the two date handlers.
void DocumentsFilterViewModel::setDefaultTimeRange() {
    const auto now = now_();
    const auto start =
        adding(now, CalendarComponent::day, -static_cast<int>(*eDocDaysBackValue), sharedGregorianCalendar());
    // If the calendar yields no date, neither end is set, so a half-made default never appears.
    if (!start)
        return;
    timeRangeStartDate = start;
    timeRangeEndDate = std::optional<Date>(now);
}

void DocumentsFilterViewModel::clearTimeRange() {
    timeRangeStartDate = std::nullopt;
    timeRangeEndDate = std::nullopt;
}

void DocumentsFilterViewModel::amountMinimumDidChange() {
    runSearch();
    if (const auto& minimum = amountRangeMinimum.value())
        setPill(PillType::amountMin, L10n::documents_filter_amount_min() + " " + std::to_string(*minimum));
    else
        removePill(PillType::amountMin);
}

void DocumentsFilterViewModel::amountMaximumDidChange() {
    runSearch();
    if (const auto& maximum = amountRangeMaximum.value())
        setPill(PillType::amountMax, L10n::documents_filter_amount_max() + " " + std::to_string(*maximum));
    else
        removePill(PillType::amountMax);
}

void DocumentsFilterViewModel::amountRangeEnabledDidChange() {
    runSearch();
    if (isAmountRangeEnabled.value()) {
        if (const auto& minimum = amountRangeMinimum.value())
            setPill(PillType::amountMin,
                    L10n::documents_filter_amount_min() + " " + std::to_string(*minimum));
        if (const auto& maximum = amountRangeMaximum.value())
            setPill(PillType::amountMax,
                    L10n::documents_filter_amount_max() + " " + std::to_string(*maximum));
        return;
    }
    // The body left out the amounts as soon as the switch went off, so the search above already
    // covers this state. Clearing the two values below gives the same body and starts no further
    // searches.
    removePill(PillType::amountMin);
    removePill(PillType::amountMax);
    amountRangeMinimumUnreadable = false;
    amountRangeMaximumUnreadable = false;
    amountRangeMinimum = std::nullopt;
    amountRangeMaximum = std::nullopt;
    shouldShowTooManyResultsMessage = false;
    // Needed here because the search above checked the amounts while they were still set, and the
    // dropped searches after it do not check them again.
    shouldShowAmountRangeMismatchMessage = false;
    searchIndexStateProvider->error = std::nullopt;
}

void DocumentsFilterViewModel::documentTypeDidChange() {
    runSearch();
    if (const auto& type = selectedDocumentType.value())
        setPill(PillType::name, type->phrase);
    else
        removePill(PillType::name);
}

void DocumentsFilterViewModel::categoryDidChange() {
    runSearch();
    if (const auto& category = selectedCategory.value())
        setPill(PillType::categories, category->phrase);
    else
        removePill(PillType::categories);
}

void DocumentsFilterViewModel::accountDidChange() {
    runSearch();
    if (const auto& chosen = selectedAccount.value())
        setPill(PillType::accountDescription, chosen->pillName());
    else
        removePill(PillType::accountDescription);
}

// Called after one date was removed. The switch stays on while the other date remains.
void DocumentsFilterViewModel::disableTimeRangeIfEmpty() {
    if (!timeRangeStartDate.value() && !timeRangeEndDate.value())
        isTimeRangeEnabled = false;
}

void DocumentsFilterViewModel::disableAmountRangeIfEmpty() {
    if (!amountRangeMinimum.value() && !amountRangeMaximum.value())
        isAmountRangeEnabled = false;
}

void DocumentsFilterViewModel::removeFilter(PillType type) {
    // The pill goes before the value. The handler of the value then tries to remove it again,
    // finds none and assigns nothing.
    removePill(type);
    switch (type) {
    case PillType::rangeFrom:
        timeRangeStartDate = std::nullopt;
        // If this was the last date, the assignment above has already searched with the switch on,
        // up to the end of today. Switching off now changes the body once more and searches
        // without a range.
        disableTimeRangeIfEmpty();
        break;
    case PillType::rangeTo:
        timeRangeEndDate = std::nullopt;
        disableTimeRangeIfEmpty();
        break;
    case PillType::amountMin:
        amountRangeMinimum = std::nullopt;
        disableAmountRangeIfEmpty();
        break;
    case PillType::amountMax:
        amountRangeMaximum = std::nullopt;
        disableAmountRangeIfEmpty();
        break;
    case PillType::name:
        selectedDocumentType = std::nullopt;
        break;
    case PillType::categories:
        selectedCategory = std::nullopt;
        break;
    case PillType::accountDescription:
        selectedAccount = std::nullopt;
        break;
    }
}

// Works by plain assignments, so the handlers do the searching and remove the pills. Each switch
// already clears its own bounds when turned off, and assigning those again repeats the same body.
// A type, category or account that was still set starts a search of its own when cleared.
void DocumentsFilterViewModel::resetFilters() {
    isTimeRangeEnabled = false;
    timeRangeStartDate = std::nullopt;
    timeRangeEndDate = std::nullopt;
    isAmountRangeEnabled = false;
    amountRangeMinimum = std::nullopt;
    amountRangeMaximum = std::nullopt;
    selectedDocumentType = std::nullopt;
    selectedCategory = std::nullopt;
    // The flag for the initial account is not reset, so an account that was preselected is not
    // selected again by the next answer.
    selectedAccount = std::nullopt;
    shouldShowTooManyResultsMessage = false;
    shouldShowAmountRangeMismatchMessage = false;
    searchIndexStateProvider->error = std::nullopt;
}

// The search provider is not loaded here: it gets its input from runSearch, once the index reports
// active or a choice is assigned.
void DocumentsFilterViewModel::onAppear() {
    searchIndexStateProvider->reload(false);
    accountsProvider->loadIfNeeded();
    profileProvider->loadIfNeeded();
}

std::optional<std::vector<DocumentsFilterViewModel::SearchAggregation>>
DocumentsFilterViewModel::searchAggregations(const std::string& text) const {
    if (!searchResponse)
        return std::nullopt;
    // Both sides are lowercased and the text may stand anywhere in the phrase, so "voice" finds
    // "Invoice". An empty text is found in every phrase and returns all entries.
    const auto needle = lowercasedText(text);
    std::vector<SearchAggregation> found;
    // Goes through all aggregations, whatever their name, and skips empty entries. A phrase that
    // occurs under two names is returned twice.
    for (const auto& [name, entries] : searchResponse->aggregations)
        for (const auto& entry : entries)
            if (entry && lowercasedText(entry->phrase).find(needle) != std::string::npos)
                found.push_back(*entry);
    return found;
}

} // namespace hvk
