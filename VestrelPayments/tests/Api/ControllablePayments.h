#pragma once
// A payments client whose currencies, countries, conversion, payment-defaults, recipient-search
// and SWIFT-subscriber calls answer what the test sends into their subjects, recording what they
// were asked; every other call fails as in `UnexpectedPayments`.
#include "Api/PaymentsTestDoubles.h"
#include "VestrelCore/Networking/APIError.h"
#include "VestrelCore/Networking/tests/PendingCalls.h"
#include "reactive/Reactive.h"

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace hvk::paymentstest {

using testing::PendingCalls;

/// A back-end error with a status, a title and a detail.
inline Error apiError(std::int64_t status, std::string title,
                      std::optional<std::string> detail = std::nullopt) {
    APIError error;
    error.status = status;
    error.title = std::move(title);
    error.detail = std::move(detail);
    return Error(error);
}

/// A failure that is no back-end error (a lost connection as the platform reports it).
struct TransportFailure {
    std::string description() const { return "the connection was lost"; }
};

struct ControllablePayments : UnexpectedPayments {
    struct Conversion {
        Amount amount;
        std::string target;
    };

    mutable PendingCalls<PaymentsCurrenciesResponse> currencies;
    mutable std::vector<PaymentType> currencyRequests;
    mutable PendingCalls<CountriesResponse> countries;
    mutable PendingCalls<CurrenciesConvertResponse> conversions;
    mutable std::vector<Conversion> conversionRequests;
    mutable PendingCalls<PaymentDefaultsResponse> defaults;
    mutable std::vector<bool> defaultsRequests;
    mutable PendingCalls<RecipientsResponse> recipients;
    mutable std::vector<RecipientsRequestBody> recipientRequests;
    mutable PendingCalls<SwiftSubscriberResponse> subscribers;
    mutable std::vector<SwiftSubscriberRequestBody> subscriberRequests;

    AnyPublisher<PaymentsCurrenciesResponse, Error> getCurrencies(PaymentType paymentType) const override {
        currencyRequests.push_back(paymentType);
        return currencies.next();
    }
    AnyPublisher<CountriesResponse, Error> getCountries() const override { return countries.next(); }
    AnyPublisher<CurrenciesConvertResponse, Error> convertCurrency(Amount amount,
                                                                   std::string target) const override {
        conversionRequests.push_back({std::move(amount), std::move(target)});
        return conversions.next();
    }
    AnyPublisher<PaymentDefaultsResponse, Error> getPaymentDefaults(bool reload) const override {
        defaultsRequests.push_back(reload);
        return defaults.next();
    }
    AnyPublisher<RecipientsResponse, Error> searchRecipients(const RecipientsRequestBody& body) const override {
        recipientRequests.push_back(body);
        return recipients.next();
    }
    AnyPublisher<SwiftSubscriberResponse, Error> getSwiftSubscriber(const SwiftSubscriberRequestBody& body) const override {
        subscriberRequests.push_back(body);
        return subscribers.next();
    }
};

} // namespace hvk::paymentstest
