// What follows the main button: the request goes to its loader once, the answer marks the order
// submitted or approved, a signature request hands over to signing, and a refusal either
// corrects a field or asks for a confirmation that the next attempt carries.
#include "SignatureRequest.h"
#include "VestrelCore/Extensions/DateExtensions.h"
#include "VestrelCore/L10n/L10n.h"
#include "VestrelCore/Models/CurrenciesStore.h"
#include "VestrelCore/Networking/HttpStatusCode.h"
#include "VestrelCore/UI/AmountFormatter.h"
#include "VestrelPayments/Wizard/PaymentWizardViewModel.h"
#include "dispatch/MainQueue.h"
#include "foundation/ISO8601DateFormatter.h"
#include "foundation/KillPoint.h"
#include "ui/ViewHost.h"

#include <algorithm>

namespace hvk {

namespace {

using payment_wizard::isSignatureRequest;

/// The field of the error itself, else that of its first additional entry.
template <class Field>
std::optional<std::string> firstOf(const APIError& error, std::optional<std::string> APIError::*own,
                                   Field entryField) {
    // The error's own value wins even when entries exist. Of the entries only the first is read:
    // if it lacks the field, the result is empty although a later entry may have it.
    if (error.*own)
        return error.*own;
    if (error.additionalInfo && !error.additionalInfo->empty())
        return error.additionalInfo->front().*entryField;
    return std::nullopt;
}

} // namespace

// Gives both ids or nothing, since a half-known order cannot be named. submit passes an empty
// result along with its request, while authorisePayment takes it as a reason not to wait for an
// answer.
std::optional<PaymentIdentifier> PaymentWizardViewModel::paymentIdentifier() const {
    if (!paymentId || !orderId)
        return std::nullopt;
    return PaymentIdentifier{*paymentId, *orderId};
}

// Sends at most one request at a time, by storing it as the input of the matching loader. Nothing
// is returned: answers, errors and the end of loading come back through the subscriptions of
// observePaymentSubmission and observeAuthorisation, which must be in place beforehand.
void PaymentWizardViewModel::submit() {
    // Debug lines only: a send that leads nowhere says why, where a test waits for what follows.
    if (sending_ || isSubmitted.peek() || isAuthorised.peek()) {
        uiDebug("payment wizard: send ignored, the order is sent or on its way");
        return;
    }
    // Approval comes before the completeness check because it sends only the ids of an existing
    // order and none of the form's contents.
    if (shouldAuthorisePayment) {
        authorisePayment();
        return;
    }
    // Nothing incomplete is sent: the user is told what is missing instead.
    if (auto problem = missingSubmissionData()) {
        // sending_ is still false here, so the user can complete the form and press the button
        // again.
        submissionProblem = std::move(problem);
        return;
    }
    if (isStandingOrder.peek()) {
        auto body = standingOrderRequestBody();
        if (!body) {
            uiDebug("payment wizard: send ignored, no standing order for the form as it is");
            return;
        }
        // Must be set before the input. The sinks on isLoading are not moved to a queue and can
        // run during the assignment; setting the flag afterwards could undo their release and
        // leave the button blocked.
        sending_ = true;
        standingOrdersViewModel.peek()->standingOrdersProvider->input =
            StandingOrdersViewModel::StandingOrderRequest{std::move(*body), paymentIdentifier()};
        return;
    }
    auto body = paymentRequestBody();
    if (!body) {
        uiDebug("payment wizard: send ignored, no request for the form as it is");
        return;
    }
    uiDebug("payment wizard: sending");
    sending_ = true;
    killPoint("payment.submitting");
    paymentProvider->input = PaymentRequest{std::move(*body), paymentIdentifier()};
}

// Approves the known order through the loader for its kind. With an id missing, the input becomes
// empty and sending_ stays false, so a later attempt is not held back by a request that was never
// made.
void PaymentWizardViewModel::authorisePayment() {
    auto& provider = isStandingOrder.peek() ? *authoriseStandingOrderProvider : *authorisePaymentProvider;
    const auto identifier = paymentIdentifier();
    // Without both ids nothing is asked, so nothing comes back to wait for.
    sending_ = identifier.has_value();
    if (sending_)
        killPoint("payment.approving");
    provider.input = identifier;
}

// Connects the loaders for sending and approving to the view model's flags. The sinks capture this
// without owning it, so the subscriptions in cancellables must not outlive the view model. The
// standing order loader is looked up once, and the subscriptions stay with the one found at this
// call.
void PaymentWizardViewModel::observePaymentSubmission() {
    const auto queue = services_.scheduler ? services_.scheduler : MainQueue::scheduler();
    // Received on the queue, so the answer is stored in its loader when it is read.
    auto& standingOrders = *standingOrdersViewModel.peek()->standingOrdersProvider;
    for (auto* output : {&paymentProvider->output, &standingOrders.output})
        output->publisher()
            .receiveOn(queue)
            .sink([this](const std::optional<SubmitPaymentResponse>& answer) {
                // An empty output is no answer: resetProviders produces one when it clears the
                // loader. The second test lets only the first answer set the flag, so the order is
                // not handled twice.
                if (answer && !isSubmitted.peek()) {
                    // Answered, not yet shown: the order is in the bank's hands only.
                    killPoint("payment.answered");
                    isSubmitted = true;
                }
            })
            .store(cancellables);
    for (auto* failure : {&paymentProvider->error, &standingOrders.error, &authorisePaymentProvider->error,
                          &authoriseStandingOrderProvider->error})
        failure->publisher()
            .receiveOn(queue)
            .sink([this](const std::optional<Error>& error) {
                // A request for a signature arrives as an error. All four loaders feed the same
                // flag, and an error that is cleared or of another kind lowers it again. Writing
                // only on a change spares observers needless updates.
                const bool requested = error && isSignatureRequest(*error);
                if (transactionSigningRequired.peek() != requested)
                    transactionSigningRequired = requested;
            })
            .store(cancellables);
    // A finished load, answered or not, frees the button again.
    for (auto* loading : {&paymentProvider->isLoading, &standingOrders.isLoading,
                          &authorisePaymentProvider->isLoading, &authoriseStandingOrderProvider->isLoading})
        loading->publisher()
            .sink([this](const bool& isLoading) {
                if (!isLoading)
                    sending_ = false;
            })
            .store(cancellables);
    // The hook runs on writes of false as well, hence the test. Once signing has been validated,
    // the wizard has nothing left to do and closes.
    signingValidated.setDidSet([this](const bool&) {
        if (signingValidated.peek())
            shouldDismiss = true;
    });
    // Handling hangs on the flag and not on the sink, so whatever sets isSubmitted leads through
    // handleSubmitted.
    isSubmitted.setDidSet([this](const bool&) {
        if (isSubmitted.peek())
            handleSubmitted();
    });
}

// Watches both approval loaders in the same way. Their errors are also watched by
// observePaymentSubmission, which looks for signature requests, while this method looks only for
// orders that are not found.
void PaymentWizardViewModel::observeAuthorisation() {
    const auto queue = services_.scheduler ? services_.scheduler : MainQueue::scheduler();
    for (auto* provider : {authorisePaymentProvider.get(), authoriseStandingOrderProvider.get()}) {
        provider->output.publisher()
            .receiveOn(queue)
            .sink([this](const std::optional<AuthorisePaymentResponse>& answer) {
                // An answer without payments approves nothing and is passed over; handleAuthorised
                // depends on there being a first entry.
                if (answer && !answer->payments.empty() && !isAuthorised.peek()) {
                    killPoint("payment.approved");
                    isAuthorised = true;
                }
            })
            .store(cancellables);
        provider->error.publisher()
            .receiveOn(queue)
            .sink([this](const std::optional<Error>& error) {
                // The type must be tested before the status is read. Only a not-found answer
                // disables the button; an error that is cleared or of another kind enables it
                // again.
                const bool notFound = error && error->is<APIError>() &&
                                      HttpStatusCode::isNotFound(error->as<APIError>()->status);
                if (shouldDisableAuthorisePaymentButton.peek() != notFound)
                    shouldDisableAuthorisePaymentButton = notFound;
            })
            .store(cancellables);
    }
    isAuthorised.setDidSet([this](const bool&) {
        if (isAuthorised.peek())
            handleAuthorised();
    });
}

// Takes ids, state and next date from the answer, then clears the loaders and closes. The order
// matters: answer can refer straight to the loader's output, which resetProviders empties, so
// everything has to be copied out before that call.
void PaymentWizardViewModel::handleSubmitted() {
    auto& part = *standingOrdersViewModel.peek();
    const bool standingOrder = isStandingOrder.peek();
    const auto& answer =
        (standingOrder ? part.standingOrdersProvider->output : paymentProvider->output).peek();
    // The old ids are overwritten even when the answer has none, so paymentIdentifier then yields
    // nothing and an outdated order is not addressed by mistake.
    paymentId = answer ? answer->paymentId : std::nullopt;
    orderId = answer ? answer->orderId : std::nullopt;
    paymentState = answer ? std::optional<PaymentState>(answer->paymentState) : std::nullopt;
    if (standingOrder && answer && answer->executionDate)
        part.nextExecutionDateDisplay =
            L10n::payment_summary_next() + " " + dayMonthYearText(*answer->executionDate);
    resetProviders();
    shouldDismiss = true;
}

// Reads only the first payment of the answer and leaves the ids as they were, since the order is
// already known. entry points into the answer, so it must not be used after resetProviders.
void PaymentWizardViewModel::handleAuthorised() {
    const auto& answer =
        (isStandingOrder.peek() ? authoriseStandingOrderProvider : authorisePaymentProvider)->output.peek();
    const SubmitPaymentResponse* entry =
        answer && !answer->payments.empty() ? &answer->payments.front() : nullptr;
    paymentState = entry ? std::optional<PaymentState>(entry->paymentState) : std::nullopt;
    if (entry && entry->executionDate)
        setNextExecutionDateDisplay(*entry->executionDate);
    resetProviders();
    shouldDismiss = true;
}

// A standing order shows its next date in its own part of the form, any other payment in the
// wizard itself, so the text goes to whichever of the two is in use.
void PaymentWizardViewModel::setNextExecutionDateDisplay(Date date) {
    auto text = L10n::payment_summary_next() + " " + dayMonthYearText(date);
    if (isStandingOrder.peek())
        standingOrdersViewModel.peek()->nextExecutionDateDisplay = std::move(text);
    else
        nextExecutionDateDisplay = std::move(text);
}

// Clears outputs and errors of all four loaders, whichever kind of order was handled, so no old
// answer is left for a later attempt. The cleared values reach the subscriptions too: answer sinks
// ignore them, while error sinks lower the signature and not-found flags. The inputs are left
// alone.
void PaymentWizardViewModel::resetProviders() {
    paymentProvider->output = std::nullopt;
    paymentProvider->error = std::nullopt;
    const auto& standingOrders = standingOrdersViewModel.peek()->standingOrdersProvider;
    standingOrders->output = std::nullopt;
    standingOrders->error = std::nullopt;
    for (auto* provider : {authorisePaymentProvider.get(), authoriseStandingOrderProvider.get()}) {
        provider->output = std::nullopt;
        provider->error = std::nullopt;
    }
}

// Turns a refusal into a change of the form. Confirmation codes are collected first, because a
// refusal can carry a code without naming a field, and the returns below would otherwise skip it.
// A field name that is not handled here changes nothing.
void PaymentWizardViewModel::applyCorrections(const APIError& failure) {
    hasPaymentConfirmationError = false;
    collectConfirmation(failure);
    const auto field = firstOf(failure, &APIError::fieldName, &MultipleMessagesAdditionalInfo::fieldName);
    if (!field)
        return;
    const auto value =
        firstOf(failure, &APIError::correctedValue, &MultipleMessagesAdditionalInfo::correctedValue);
    if (!value)
        return;
    if (*field == "executionDate") {
        // An unreadable date is written back unchanged, with the same handling.
        const auto date = ISO8601DateFormatter::withFractionalSeconds().date(*value);
        if (isStandingOrder.peek()) {
            auto& part = *standingOrdersViewModel.peek();
            part.eventRangeBeginDate = date.value_or(part.eventRangeBeginDate.peek());
        } else {
            executionDate = date.value_or(executionDate.peek());
        }
    } else if (*field == "value") {
        auto& formatter = *amountFormatter.peek();
        const auto amount = Decimal::parse(*value);
        // A value that cannot be parsed leaves the amount as it was, so a malformed correction
        // does not empty the field.
        formatter.amount = amount ? amount : formatter.amount.peek();
    } else if (*field == "currency") {
        // Only the code comes with the refusal; the number of decimals is looked up for it.
        // applyCurrencyChange has to follow the assignment so that it works with the new currency.
        currency = Currency(*value, "", CurrenciesStore::shared().decimals(*value), 9999);
        applyCurrencyChange();
    }
}

// Remembers which confirmation the bank asks for, so that the next request can carry it. Without a
// code, or with one that paymentConfirmationCode does not know, nothing changes.
void PaymentWizardViewModel::collectConfirmation(const APIError& failure) {
    const auto raw = firstOf(failure, &APIError::code, &MultipleMessagesAdditionalInfo::code);
    if (!raw)
        return;
    const auto code = paymentConfirmationCode(*raw);
    if (!code)
        return;
    const auto& collected = confirmations.peek();
    // A code is kept once. A repeated one ends here, without raising its warning a second time.
    if (std::find(collected.begin(), collected.end(), *code) != collected.end())
        return;
    auto more = collected;
    more.push_back(*code);
    confirmations = std::move(more);
    // For a standing order the code is only collected; the warnings below and the clearing of the
    // error belong to single payments.
    if (isStandingOrder.peek())
        return;
    if (*code == PaymentConfirmationCode::withdrawalLimit) {
        showWithdrawalFeeWarning = true;
        showInstantPaymentWarning = false;
        withdrawalFeeMessage = failure.detail.value_or("");
        // The refusal has become a question to the user, so it is removed from the loader and no
        // longer stands as an error.
        paymentProvider->error = std::nullopt;
    } else if (*code == PaymentConfirmationCode::instantPayment) {
        showInstantPaymentWarning = true;
        std::string message = failure.detail.value_or("");
        // Rewrites each "<br>" in its closed form. The search resumes 5 characters on, the length
        // of the new tag: in "a<br>b" the tag is found at 1, the text becomes "a<br/>b", and the
        // search goes on at 6, the "b".
        for (std::size_t at = message.find("<br>"); at != std::string::npos;
             at = message.find("<br>", at + 5))
            message.replace(at, 4, "<br/>");
        instantPaymentMessage = std::move(message);
        paymentProvider->error = std::nullopt;
    }
}

} // namespace hvk
