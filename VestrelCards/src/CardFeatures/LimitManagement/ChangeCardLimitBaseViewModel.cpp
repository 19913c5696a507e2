/*
 * Runs the change of a card's limits for the concrete screen models. A tap goes from changeLimits
 * into the provider as one input; loading, failure and updated card come back through three
 * subscriptions on the main queue. The static helpers choose the step, check a slider's range and
 * read the contract's maximum from text, for use while a concrete model sets itself up. A general
 * error found in that setup blocks sending from then on. The subscriptions must exist before the
 * setup runs, and the setup must wait until the concrete object is complete.
 */
#include "CardFeatures/LimitManagement/ChangeCardLimitBaseViewModel.h"

#include "VestrelCards/Api/VeslApiCardsProtocol.h"
#include "VestrelCore/Configuration/UnimplementedEndpoint.h"
#include "VestrelCore/L10n/L10n.h"
#include "VestrelCore/UI/ErrorClassification.h"
#include "di/Container.h"
#include "dispatch/MainQueue.h"

#include <stdexcept>
#include <string_view>

namespace hvk {

namespace {

// A fixed set of ASCII blanks, so the reading of a maximum does not change with the C locale.
bool isScanBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}
bool isScanDigit(char c) {
    return c >= '0' && c <= '9';
}

// Gives back `at` unchanged when no digit stands there; the callers compare the two positions to
// learn whether a digit was read. An `at` equal to the text's size is fine.
std::size_t scanDigitsFrom(std::string_view text, std::size_t at) {
    while (at < text.size() && isScanDigit(text[at]))
        ++at;
    return at;
}

} // namespace

std::string ChangeCardLimitBaseViewModel::LimitsError::description() const {
    switch (kind) {
    case ChangeLimitsError::inputValidation:
        return "The card's limits lie outside the range that can be set";
    case ChangeLimitsError::missingMaxMonthlyLimit:
        return "The contract gives no maximum card limit";
    case ChangeLimitsError::invalidLimitType:
        return "This limit cannot be changed here";
    }
    return "The limits cannot be changed";
}

// Only builds the provider. Its request closure captures nothing of the model, so the provider
// does not keep the model alive.
ChangeCardLimitBaseViewModel::ChangeCardLimitBaseViewModel(Card card, OnSuccess onSuccess)
    : card(std::move(card))
    , onSuccess(std::move(onSuccess)) {
    changeCardLimitProvider = std::make_shared<ChangeCardLimitProvider>(
        ChangeCardLimitProvider::Configuration{.scheduler = MainQueue::scheduler()},
        [](const LimitChange& change) {
            // Resolved per request, so the offline answers or a test's fake are picked up.
            auto api = Container::shared().resolve<VeslApiCardsProtocol>();
            return api->changeCardLimits(CardLimitChangeBody{change.entries}, change.cardId, change.issuer);
        });
}

// The base's members are still whole while this body runs, so the sinks are cut off before the
// state they write to is destroyed.
ChangeCardLimitBaseViewModel::~ChangeCardLimitBaseViewModel() {
    cancellables.clear();
}

// Kept out of the constructor because setupCurrentLimits is virtual: called from there, it would
// reach the base version and not the concrete model's.
void ChangeCardLimitBaseViewModel::finishCreation() {
    bindErrors();
    bindLoading();
    bindResult();
    setupCurrentLimits();
}

void ChangeCardLimitBaseViewModel::bindErrors() {
    changeCardLimitProvider->error.publisher()
        .receiveOn(MainQueue::scheduler())
        .sink([this, alive = lifetime()](const std::optional<Error>& failure) {
            // Values arrive by way of the main queue, so one may come after the model is gone. The
            // token is checked before `this` is touched, here and in the two sinks below.
            if (alive.expired())
                return;
            if (!failure) {
                // A request that went through leaves no earlier failure on the screen.
                if (error.peek())
                    error = std::nullopt;
                if (errorBanner.peek())
                    errorBanner = std::nullopt;
                return;
            }
            error = failure;
            // A lost connection or an internal server error is kept in `error` alone; other
            // failures get the general banner as well.
            if (isNotConnectedToInternet(*failure) || isInternalServerError(*failure))
                return;
            errorBanner =
                ErrorBanner{L10n::cards_limit_management_change_limit_general_error_banner_title(),
                            L10n::cards_limit_management_change_limit_general_error_banner_message()};
        })
        .store(cancellables);
}

// This flag trails the provider's own by a turn of the main queue, so changeLimits asks the
// provider directly when it guards against a second tap.
void ChangeCardLimitBaseViewModel::bindLoading() {
    changeCardLimitProvider->isLoading.publisher()
        .receiveOn(MainQueue::scheduler())
        .sink([this, alive = lifetime()](bool loading) {
            if (!alive.expired())
                isLoading = loading;
        })
        .store(cancellables);
}

// An empty output is skipped; a card goes to the concrete model's override.
void ChangeCardLimitBaseViewModel::bindResult() {
    changeCardLimitProvider->output.publisher()
        .receiveOn(MainQueue::scheduler())
        .sink([this, alive = lifetime()](const std::optional<Card>& updated) {
            if (!alive.expired() && updated)
                onLimitChangeSuccess(*updated);
        })
        .store(cancellables);
}

void ChangeCardLimitBaseViewModel::changeLimits() {
    // Limits that could not be set up are never sent, whatever the entries say; a second tap
    // while the change runs sends nothing more.
    if (generalError.peek() || changeCardLimitProvider->isLoading.peek() || limitEntries().empty())
        return;
    // The banner of an earlier failure does not stand beside a new attempt.
    if (errorBanner.peek())
        errorBanner = std::nullopt;
    // Entries, card id and issuer travel as one value, from which the provider's closure builds
    // the whole request.
    changeCardLimitProvider->input = LimitChange{limitEntries(), card.id, card.product.issuer};
}

// The two sources are not merged: a debit block that has only a daily limit hides a monthly limit
// in the bank block.
std::optional<Card::DebitLimit> ChangeCardLimitBaseViewModel::debitLimit() const {
    if (!card.limit)
        return std::nullopt;
    if (card.limit->debit)
        return card.limit->debit;
    return card.limit->bank;
}

// The upper edge of a tier belongs to that tier: 5000 gives 100, 5000.01 gives 500, and 20000
// still gives 500.
Decimal ChangeCardLimitBaseViewModel::stepSize(const Decimal& forMaximum) {
    if (forMaximum >= 0 && forMaximum <= 5000)
        return 100;
    if (forMaximum > 5000 && forMaximum <= 20000)
        return 500;
    if (forMaximum > 20000)
        return 1000;
    return 1;
}

bool ChangeCardLimitBaseViewModel::isValidLimitRange(const Decimal& minimum, const Decimal& maximum,
                                                     const Decimal& value, const Decimal& step) {
    if (!(maximum > 0))
        return false;
    if (!(0 <= minimum && minimum <= maximum && minimum <= value && value <= maximum))
        return false;
    // 0 <= minimum <= maximum, so the difference cannot overflow.
    const Decimal range = maximum - minimum;
    // With step 100, a range of 900 to 1000 passes and 950 to 1000 does not, as no whole step fits
    // into 50. Equal bounds pass too, and the slider then shows itself fixed.
    return range < 1 || range >= step;
}

// Walks the text by position and keeps `start` and `end` around the number: "  +2500.50 EUR"
// yields 2500.50. Whatever cannot continue the number ends it, a comma included, so "1,500" reads
// as 1.
std::optional<Decimal> ChangeCardLimitBaseViewModel::scannedMaximumLimit(const std::string& text) {
    const std::string_view view(text);
    std::size_t at = 0;
    while (at < view.size() && isScanBlank(view[at]))
        ++at;
    const std::size_t start = at;
    if (at < view.size() && (view[at] == '+' || view[at] == '-'))
        ++at;
    const std::size_t integerEnd = scanDigitsFrom(view, at);
    std::size_t end = integerEnd;
    bool anyDigit = integerEnd > at;
    if (end < view.size() && view[end] == '.') {
        const std::size_t fractionEnd = scanDigitsFrom(view, end + 1);
        // A dot needs a digit on at least one side: "5." and ".5" pass this scan, a lone "." does
        // not.
        if (fractionEnd > end + 1 || anyDigit) {
            anyDigit = anyDigit || fractionEnd > end + 1;
            end = fractionEnd;
        }
    }
    if (!anyDigit)
        return std::nullopt;
    // An exponent counts only with its digits: "5e" reads as 5.
    if (end < view.size() && (view[end] == 'e' || view[end] == 'E')) {
        std::size_t exponent = end + 1;
        if (exponent < view.size() && (view[exponent] == '+' || view[exponent] == '-'))
            ++exponent;
        if (const std::size_t exponentEnd = scanDigitsFrom(view, exponent); exponentEnd > exponent)
            end = exponentEnd;
    }
    auto number = view.substr(start, end - start);
    if (!number.empty() && number.front() == '+')
        number.remove_prefix(1);
    // Read straight into a decimal: a limit never passes through a double. A number beyond a
    // decimal's range or beyond any card limit is no usable maximum.
    const auto parsed = Decimal::parse(number);
    // The check is on the absolute value, so a smaller negative number gets through here;
    // isValidLimitRange later refuses a maximum that is not above zero.
    if (!parsed || parsed->abs() > Decimal(largestMaximumLimit))
        return std::nullopt;
    return parsed;
}

// Turns both failures of the decimal arithmetic into an empty result, so callers need no exception
// handling of their own.
std::optional<Decimal> ChangeCardLimitBaseViewModel::scaledBy(const Decimal& value, double factor) {
    try {
        return value * Decimal::fromDouble(factor);
    } catch (const std::overflow_error&) {
        return std::nullopt;
    } catch (const std::domain_error&) { // a factor that is no number
        return std::nullopt;
    }
}

// Wraps the kind in an Error; while one is set, changeLimits sends nothing.
void ChangeCardLimitBaseViewModel::setGeneralError(ChangeLimitsError kind) {
    generalError = std::optional<Error>(Error(LimitsError{kind}));
}

// These three bodies stand in for the overrides of a concrete model. finishCreation calls the last
// of them, so a model made through make must bring its own setup.
void ChangeCardLimitBaseViewModel::onLimitChangeSuccess(const Card&) {
    unimplementedEndpoint("onLimitChangeSuccess(card:)");
}

std::vector<LimitEntry> ChangeCardLimitBaseViewModel::limitEntries() const {
    unimplementedEndpoint("limitEntries");
}

void ChangeCardLimitBaseViewModel::setupCurrentLimits() {
    unimplementedEndpoint("setupCurrentLimits()");
}

} // namespace hvk
