/*
 * Holds the state of the details screen of one credit and loads what the credit itself lacks: the
 * interest rates and the amortisation conditions. `loadData` sets the input of one or both
 * providers, whose request closures call the accounts client. Observers set up in the constructor
 * copy outputs, errors and loading flags into the values the view reads. The getters pick their
 * source by the kind of credit: tranche data for a mortgage, the credit itself otherwise.
 * Observers reach the model through a weak handle, so an answer that comes after its end is
 * dropped.
 */
#include "VestrelAccounts/Credits/SingleCreditDetailsViewModel.h"

#include "VestrelAccounts/Api/VeslApiAccountsProtocol.h"
#include "VestrelCore/Configuration/DefaultTimeout.h"
#include "VestrelCore/Extensions/DateExtensions.h"
#include "VestrelCore/Extensions/NumberTexts.h"
#include "VestrelCore/Extensions/StringUtilities.h"
#include "VestrelCore/Extensions/Utf8Scalars.h"
#include "VestrelCore/Networking/APIError.h"

#include <cwctype>
#include <locale.h>
#include <utility>

namespace hvk {

namespace {

// Both providers get the same settings though their configuration types differ, hence the
// template. Zero delay and debounce let a request start without waiting, and zero retries means a
// failure is reported after one attempt.
template <class P> typename P::Configuration creditConfiguration(const SchedulerPtr& scheduler) {
    typename P::Configuration configuration;
    configuration.delay = Scheduler::Duration(0);
    configuration.debounce = Scheduler::Duration(0);
    configuration.timeout = defaultTimeout();
    configuration.retries = 0;
    configuration.scheduler = scheduler;
    return configuration;
}

// A flag that is not set counts as false, so a credit of unknown kind is treated as none of the
// special kinds.
bool isSet(const std::optional<bool>& flag) {
    return flag.value_or(false);
}

// ASCII is decided by plain ranges and so does not depend on the locale. Other characters need the
// locale's table; without one they count as not alphanumeric.
bool isAlphanumeric(char32_t scalar, locale_t locale) {
    if (scalar < 0x80)
        return (scalar >= 'a' && scalar <= 'z') || (scalar >= 'A' && scalar <= 'Z') ||
               (scalar >= '0' && scalar <= '9');
    return locale && iswalnum_l(static_cast<wint_t>(scalar), locale);
}

} // namespace

// `lifetime_` holds the raw `this` in a shared pointer of its own. The observers keep weak
// pointers to that holder, which works inside the constructor, when no shared pointer to the model
// itself can exist yet.
SingleCreditDetailsViewModel::SingleCreditDetailsViewModel(
    BaseCredit baseCreditInfo, std::string accountOwnerId, std::optional<std::vector<Account>> accounts,
    std::optional<MortgagePositionsWithTranchesData> mortgagePositionsWithTranchesData,
    CreditsLoading loading)
    : baseCreditInfo(this, std::move(baseCreditInfo))
    , accountOwnerId(this, std::move(accountOwnerId))
    , accounts(this, std::move(accounts))
    , mortgagePositionsWithTranchesData(this, std::move(mortgagePositionsWithTranchesData))
    , lifetime_(std::make_shared<SingleCreditDetailsViewModel*>(this)) {
    // An id missing from the path would ask the server for another resource: the call is not sent.
    creditPositionDetailsProvider = std::make_shared<CreditPositionDetailsProvider>(
        creditConfiguration<CreditPositionDetailsProvider>(loading.scheduler),
        [api = loading.api](const CreditPositionDetailParameters& parameters)
            -> AnyPublisher<CreditPositionDetailResponse, Error> {
            // The parameter builders turn a missing id into an empty string, and this is where
            // such a string is caught. The load then ends in an error that the view can show.
            if (parameters.id.empty() || parameters.creditId.empty() || parameters.creditPositionId.empty() ||
                parameters.accountId.empty())
                return Fail<CreditPositionDetailResponse>(Error(MissingCreditIdError{}));
            // The client is asked for when a request runs, not when the model is made. If there is
            // none, the load fails with the timeout error instead of calling through a null
            // pointer.
            const auto client = api();
            if (!client)
                return Fail<CreditPositionDetailResponse>(Error(APIError::timeout()));
            return client->getCreditPositionDetail(parameters);
        });
    creditAmortisationConditionsProvider = std::make_shared<CreditAmortisationConditionsProvider>(
        creditConfiguration<CreditAmortisationConditionsProvider>(loading.scheduler),
        [api = loading.api](const CreditAmortisationConditionsParameters& parameters)
            -> AnyPublisher<CreditAmortisationConditionsResponse, Error> {
            // The account id is not part of this request. A credit without one therefore fails the
            // position detail but can still load its amortisation conditions.
            if (parameters.id.empty() || parameters.creditId.empty() || parameters.creditPositionId.empty())
                return Fail<CreditAmortisationConditionsResponse>(Error(MissingCreditIdError{}));
            const auto client = api();
            if (!client)
                return Fail<CreditAmortisationConditionsResponse>(Error(APIError::timeout()));
            return client->getCreditAmortisationConditions(parameters);
        });
    // The observers are connected before any input can be set, so no answer arrives unobserved.
    observeCreditPositionDetails();
    observeAmortisationConditions();
    observeLoading();
}

SingleCreditDetailsViewModel::~SingleCreditDetailsViewModel() {
    // Drops the subscriptions while the other members still exist, before their own destruction
    // begins.
    cancellables.clear();
}

void SingleCreditDetailsViewModel::observeCreditPositionDetails() {
    std::weak_ptr<SingleCreditDetailsViewModel*> weak = lifetime_;
    creditPositionDetailsProvider->output.publisher()
        .sink([weak](const std::optional<CreditPositionDetailResponse>& output) {
            // An output without a value leaves the fields as they are, so rates already shown are
            // not wiped by it.
            auto self = weak.lock();
            if (!self || !output)
                return;
            auto& model = **self;
            model.interestRates = output->interestRates;
            model.interestRatePeriodicity = output->frequency;
            model.interestRateDueDate = output->maturity;
        })
        .store(cancellables);
    creditPositionDetailsProvider->error.publisher()
        .sink([weak](const std::optional<Error>& error) {
            // Unlike the output, an absent error is passed on too, so the stored error is cleared
            // when the provider publishes none.
            if (auto self = weak.lock())
                (*self)->creditPositionDetailsError = error;
        })
        .store(cancellables);
}

// Follows the same pattern as the position detail but keeps its own error, so a failure in one
// section leaves the other section's content alone.
void SingleCreditDetailsViewModel::observeAmortisationConditions() {
    std::weak_ptr<SingleCreditDetailsViewModel*> weak = lifetime_;
    creditAmortisationConditionsProvider->output.publisher()
        .sink([weak](const std::optional<CreditAmortisationConditionsResponse>& output) {
            auto self = weak.lock();
            if (!self || !output)
                return;
            (*self)->amortisationConditions = output->creditAmortisationConditions;
        })
        .store(cancellables);
    creditAmortisationConditionsProvider->error.publisher()
        .sink([weak](const std::optional<Error>& error) {
            if (auto self = weak.lock())
                (*self)->creditAmortisationConditionsError = error;
        })
        .store(cancellables);
}

void SingleCreditDetailsViewModel::observeLoading() {
    // The overlay stays while either load runs: the loads end apart, and the list must not look
    // complete while one of its sections is still on its way. The flags announce their new value
    // before they store it, so each load's last announced value is kept here.
    struct Flags {
        bool detail = false;
        bool amortisation = false;
    };
    // The flags are shared because both subscriptions must see the same pair, and because they are
    // used long after this function has returned.
    auto flags = std::make_shared<Flags>();
    std::weak_ptr<SingleCreditDetailsViewModel*> weak = lifetime_;
    auto update = [weak, flags] {
        if (auto self = weak.lock()) {
            // If both loads start, the result is true. When the detail ends first, false or true
            // is still true and the overlay stays; when the amortisation ends too, false or false
            // removes it.
            const bool loading = flags->detail || flags->amortisation;
            // Assigning only on a change spares the view an update that would show nothing new.
            if ((*self)->isLoading.value() != loading)
                (*self)->isLoading = loading;
        }
    };
    creditPositionDetailsProvider->isLoading.publisher()
        .sink([flags, update](bool loading) {
            // The flag has to be stored before `update` runs, since `update` reads the flags and
            // not the announced value.
            flags->detail = loading;
            update();
        })
        .store(cancellables);
    creditAmortisationConditionsProvider->isLoading.publisher()
        .sink([flags, update](bool loading) {
            flags->amortisation = loading;
            update();
        })
        .store(cancellables);
}

// A private or current account credit loads both parts. A mortgage needs just the amortisation
// conditions, as its interest figures are in the tranche data. For a credit with none of these
// flags nothing is requested.
void SingleCreditDetailsViewModel::loadData() {
    if (isPrivateOrCurrentAccountCredit()) {
        creditPositionDetailsProvider->input = std::optional(creditPositionDetailParameters());
        creditAmortisationConditionsProvider->input = std::optional(amortisationConditionsParameters());
    }
    if (isMortgage())
        creditAmortisationConditionsProvider->input = std::optional(amortisationConditionsParameters());
}

// The braces fill the fields by position and all four are strings, so two swapped ids would still
// compile. The credit's own `id` goes in as the credit position id.
CreditPositionDetailParameters SingleCreditDetailsViewModel::creditPositionDetailParameters() const {
    const auto& credit = baseCreditInfo.value();
    return {accountOwnerId.value(), credit.creditId().value_or(""), credit.id().value_or(""),
            credit.accountId().value_or("")};
}

CreditAmortisationConditionsParameters
SingleCreditDetailsViewModel::amortisationConditionsParameters() const {
    const auto& credit = baseCreditInfo.value();
    return {accountOwnerId.value(), credit.creditId().value_or(""), credit.id().value_or("")};
}

bool SingleCreditDetailsViewModel::isMortgage() const {
    return isSet(baseCreditInfo.value().mortgage());
}

bool SingleCreditDetailsViewModel::isCurrentAccountCredit() const {
    return isSet(baseCreditInfo.value().currentAccount());
}

bool SingleCreditDetailsViewModel::isPrivateOrCurrentAccountCredit() const {
    return isSet(baseCreditInfo.value().privateCredit()) || isCurrentAccountCredit();
}

// For a mortgage the name is the tranche's description. If that is missing there is no name; the
// credit's product description is not used in its place.
std::optional<std::string> SingleCreditDetailsViewModel::productName() const {
    if (isMortgage()) {
        const auto& data = mortgagePositionsWithTranchesData.value();
        return data ? data->tranche.description : std::nullopt;
    }
    return baseCreditInfo.value().productDescription();
}

std::optional<std::string> SingleCreditDetailsViewModel::trancheBalance() const {
    const auto& data = mortgagePositionsWithTranchesData.value();
    if (!isMortgage() || !data || !data->tranche.amount)
        return std::nullopt;
    return data->tranche.amount->description();
}

// The lookup starts from `accountNumber`, so a mortgage is matched by the number in its tranche
// data and another credit by its own.
std::optional<std::string> SingleCreditDetailsViewModel::iban() const {
    return iban(accountNumber());
}

std::optional<std::string> SingleCreditDetailsViewModel::accountNumber() const {
    if (isMortgage()) {
        const auto& data = mortgagePositionsWithTranchesData.value();
        return data ? data->accountNumber : std::nullopt;
    }
    return baseCreditInfo.value().accountNumber();
}

// A mortgage keeps this section regardless of loaded rates. Other credits show it once there is a
// rate or an error, so it is absent until the first answer.
bool SingleCreditDetailsViewModel::hidesInterestConditions() const {
    const auto& rates = interestRates.value();
    return !isMortgage() && (!rates || rates->empty()) && !creditPositionDetailsError.value();
}

// This rule makes no exception for mortgages: without conditions and without an error the section
// is hidden for them as well.
bool SingleCreditDetailsViewModel::hidesAmortisationConditions() const {
    const auto& conditions = amortisationConditions.value();
    return (!conditions || conditions->empty()) && !creditAmortisationConditionsError.value();
}

// The current account test comes first and wins over the mortgage flag, so such a credit shows no
// term even if one is stored.
std::optional<std::string> SingleCreditDetailsViewModel::termOfMaturity() const {
    if (isCurrentAccountCredit())
        return std::nullopt;
    if (isMortgage()) {
        const auto& data = mortgagePositionsWithTranchesData.value();
        if (!data || !data->tranche.condition)
            return std::nullopt;
        return data->tranche.condition->termOfMaturity;
    }
    return baseCreditInfo.value().termOfMaturity();
}

// This getter and the two after it do not test `isMortgage` themselves; they report whatever the
// tranche data holds. The caller has to ask for them in the mortgage case only.
std::optional<std::string> SingleCreditDetailsViewModel::mortgageDueDate() const {
    const auto& data = mortgagePositionsWithTranchesData.value();
    if (!data || !data->maturity)
        return std::nullopt;
    return dayMonthYearText(*data->maturity);
}

std::optional<std::string> SingleCreditDetailsViewModel::mortgageInterestPeriodicity() const {
    const auto& data = mortgagePositionsWithTranchesData.value();
    return data ? data->frequency : std::nullopt;
}

std::optional<std::string> SingleCreditDetailsViewModel::mortgageAnnualInterestRate() const {
    const auto& data = mortgagePositionsWithTranchesData.value();
    if (!data || !data->tranche.condition || !data->tranche.condition->interestRate)
        return std::nullopt;
    return signedPercentText(*data->tranche.condition->interestRate);
}

// Returns the IBAN of the first account whose number is exactly equal, so a number written with
// other spacing does not match. No number, no account list or no match all give an empty result.
std::optional<std::string>
SingleCreditDetailsViewModel::iban(const std::optional<std::string>& number) const {
    const auto& list = accounts.value();
    if (!number || !list)
        return std::nullopt;
    for (const auto& account : *list)
        if (account.accountNumber() == *number)
            return account.iban();
    return std::nullopt;
}

// Puts the first letter of each word in upper case and the rest in lower case, a word being a run
// of letters and digits. "3-monthly RATE" becomes "3-Monthly Rate": the hyphen ends the word "3",
// so the "m" starts a new one. In "1st" the digit already opened the word, so the "s" stays small.
std::string capitalized(const std::string& text) {
    // Text that is not valid UTF-8 is returned unchanged, because the loop below has to split it
    // into whole characters.
    if (!isValidUtf8(text))
        return text;
    // The table may be null. In that case only ASCII letters change case, by the offset 0x20
    // between the small and capital letters: 'a' is 0x61 and 'A' is 0x41.
    const locale_t locale = utf8::caseTable();
    std::string out;
    out.reserve(text.size());
    bool inWord = false;
    for (std::size_t i = 0; i < text.size();) {
        const auto [scalar, length] = utf8::scalarAt(text, i);
        // The loop header has no step of its own; the index moves on by the number of bytes the
        // character takes, which may be more than one.
        i += length;
        const bool alphanumeric = isAlphanumeric(scalar, locale);
        // Starts as the character itself, so spaces, punctuation and whatever has no case rule
        // here are copied as they are.
        char32_t shown = scalar;
        if (alphanumeric && locale)
            shown = static_cast<char32_t>(inWord ? towlower_l(static_cast<wint_t>(scalar), locale)
                                                 : towupper_l(static_cast<wint_t>(scalar), locale));
        else if (alphanumeric && scalar < 0x80)
            shown = inWord ? (scalar >= 'A' && scalar <= 'Z' ? scalar + 0x20 : scalar)
                           : (scalar >= 'a' && scalar <= 'z' ? scalar - 0x20 : scalar);
        utf8::append(out, shown);
        inWord = alphanumeric;
    }
    return out;
}

} // namespace hvk
