/*
 * Runs the payment search behind a text field. Typed text passes a chain of filters and becomes
 * the provider's input; the provider's output and error come back through the scheduler and set
 * the hits and the searching flag. The subscriptions capture this, so each one checks the lifetime
 * token before it touches a member.
 */
#include "VestrelPayments/Lists/PaymentsSearchViewModel.h"

#include "VestrelCore/Extensions/StringUtilities.h"
#include "VestrelPayments/Api/VeslApiPaymentsProtocol.h"
#include "VestrelPayments/Models/Search/PaymentSearchResponse.h"

namespace hvk {

namespace {

std::shared_ptr<PaymentsSearchViewModel::SearchProvider> makeSearchProvider(const PaymentsLoaders& loaders) {
    using SearchProvider = PaymentsSearchViewModel::SearchProvider;
    return std::make_shared<SearchProvider>(
        loaders.configuration<SearchProvider::Configuration>(),
        [loaders](const PaymentsSearchViewModel::SearchInput& input)
            -> AnyPublisher<std::vector<PaymentSearchEntry>, Error> {
            const auto api = loaders.client();
            if (!api)
                return Fail<std::vector<PaymentSearchEntry>>(Error(APIError::timeout()));
            return api->searchPayments(input.first, input.second)
                .map([](const PaymentSearchResponse& answer) { return answer.payments; });
        });
}

} // namespace

PaymentsSearchViewModel::PaymentsSearchViewModel(PaymentStateType paymentStateType, PaymentsLoaders loaders)
    : searchProvider(this, makeSearchProvider(loaders))
    , paymentStateType(paymentStateType) {
    const auto alive = lifetime();
    // The length check comes before the duplicate check, so short text is never remembered: abc,
    // then ab, then abc again, each after a pause, starts one search, and the hits already held
    // stay. Exactly three characters are enough.
    searchQuery.publisher()
        .dropFirst()
        .debounce(debounceInterval, loaders.scheduler)
        .filter([](const std::string& text) { return characterCount(text) > 2; })
        .removeDuplicates()
        .sink([this, alive](const std::string& text) {
            if (!alive.lock())
                return;
            searchProvider.peek()->input = SearchInput(text, this->paymentStateType);
            isSearching = true;
        })
        .store(cancellables);
    searchProvider.peek()
        ->output.publisher()
        .receiveOn(loaders.scheduler)
        .sink([this, alive](const std::optional<std::vector<PaymentSearchEntry>>& hits) {
            if (!alive.lock())
                return;
            // An absent result is passed on as well, and it ends the searching state just as a
            // list of hits does.
            payments = hits;
            isSearching = false;
        })
        .store(cancellables);
    // A failed search ends the searching state; the screen shows the provider's error.
    searchProvider.peek()
        ->error.publisher()
        .receiveOn(loaders.scheduler)
        .sink([this, alive](const std::optional<Error>& failure) {
            if (alive.lock() && failure)
                isSearching = false;
        })
        .store(cancellables);
}

PaymentsSearchViewModel::~PaymentsSearchViewModel() {
    // Dropping the subscriptions first keeps them from firing while the other members are being
    // destroyed.
    cancellables.clear();
}

} // namespace hvk
