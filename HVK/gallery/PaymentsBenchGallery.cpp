#include "PaymentsBenchGallery.h"

#include "GalleryHelpers.h"

#include "VestrelCore/App/AppCore.h"
#include "VestrelCore/Configuration/ServerConfig.h"
#include "VestrelPayments/Api/VeslApiPayments.h"
#include "VestrelPayments/Lists/SinglePaymentsView.h"
#include "VestrelPayments/Models/Lists/PaymentsListResponses.h"
#include "VestrelPayments/Models/Search/PaymentSearchResponse.h"
#include "VestrelPayments/PaymentsModule.h"
#include "foundation/URL.h"
#include "reactive/Sources.h"
#include "ui/Views.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace hvk::gallery {

namespace {

std::string lowered(std::string text) {
    std::ranges::transform(text, text.begin(),
                           [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

/// `rows` pending payments, one every eight hours from 21 December 2026 on, so that they fall into
/// the months of about a year; every fifth is one of a two-payment order.
std::vector<PaymentSummary> benchPayments(int rows) {
    static constexpr std::array recipients{"Immobilien Seeblick AG",
                                           "Krankenkasse Alpina",
                                           "Elektrizitätswerk Thun",
                                           "Müller & Söhne Eisenwaren",
                                           "Luca Meier",
                                           "Steuerverwaltung Bern",
                                           "Café de la Gare, Genève",
                                           "Verein \"Zum Löwen\" Spiez"};
    std::vector<PaymentSummary> all;
    all.reserve(static_cast<std::size_t>(rows));
    const Date first = Date::fromTimeIntervalSince1970(1798243200.0); // 2026-12-26T00:00:00Z
    for (int i = 0; i < rows; ++i) {
        char key[16];
        std::snprintf(key, sizeof key, "%06d", i + 1);
        PaymentSummary p;
        p.amount = Amount(
            Decimal::fromParts(false, static_cast<Decimal::Coefficient>(500 + (i * 7919) % 480000), -2),
            "CHF");
        p.beneficiaryAddress = std::vector<std::string>{
            std::string(recipients[static_cast<std::size_t>(i) % recipients.size()]) + " " +
                std::to_string(i + 1),
            "Bahnhofstrasse " + std::to_string(1 + i % 90), "3600 Thun"};
        p.creatorContractId = "10047100";
        p.debitAccountId = "VST-0835-000100471001";
        p.executionDate = first.addingTimeInterval(8 * 3600.0 * i);
        p.paymentId = std::string("PAY-B") + key;
        p.orderId = std::string("ORG-B") + (i % 5 == 1 ? p.paymentId.substr(5) : key);
        p.paymentState = PaymentState{32, "READY_FOR_EXECUTION"};
        p.sumPayments = p.amount;
        p.creatorId = "10047100";
        p.creatorName = "Regula Brunner-Zwahlen";
        p.debitAccountFormatted = "100.471.001";
        p.debitAccountDescription = "Privatkonto";
        all.push_back(std::move(p));
    }
    return all;
}

/// The demo's offline client with the bench's payments as the pending ones; the search finds the
/// payments whose recipient holds the query.
class PaymentsBenchApi final : public VeslOfflineMocksPayments {
public:
    explicit PaymentsBenchApi(int rows)
        : VeslOfflineMocks(std::shared_ptr<ServerConfig>())
        , VeslOfflineMocksPayments(std::shared_ptr<ServerConfig>())
        , pending_{benchPayments(rows)} {}

    AnyPublisher<PaymentsResponse, Error> getPendingPayments() const override {
        return Just(pending_).setFailureType<Error>();
    }
    AnyPublisher<PaymentSearchResponse, Error> searchPayments(std::optional<std::string> query,
                                                              PaymentStateType) const override {
        PaymentSearchResponse hits;
        const std::string wanted = lowered(query.value_or(""));
        for (const auto& p : pending_.payments) {
            const auto& name = p.beneficiaryAddress->front();
            if (lowered(name).find(wanted) == std::string::npos)
                continue;
            PaymentSearchEntry hit;
            hit.amount = *p.amount;
            hit.beneficiaryAccount = "CH93 0076 2011 6238 5295 7";
            hit.beneficiaryAddress = *p.beneficiaryAddress;
            hit.executionDate = *p.executionDate;
            hit.orderId = p.orderId;
            hit.paymentId = p.paymentId;
            hit.paymentState = p.paymentState.name;
            hits.payments.push_back(std::move(hit));
        }
        return Just(std::move(hits)).setFailureType<Error>();
    }

private:
    PaymentsResponse pending_;
};

std::shared_ptr<PaymentsBenchApi> benchApi(int rows) {
    static std::map<int, std::shared_ptr<PaymentsBenchApi>> made;
    auto& api = made[rows];
    if (!api)
        api = std::make_shared<PaymentsBenchApi>(rows);
    return api;
}

} // namespace

AnyView PaymentsBenchGalleryPage::body(ViewContext&) const {
    const auto api = benchApi(rows);
    // The screen as the payments module presents it, over the bench's client.
    return AnyView(SinglePaymentsView{.paymentStateType = PaymentStateType::pending,
                                      .deletePaymentProvider = PaymentsModule::deletePaymentProvider(),
                                      .makeModel = [api] {
                                          PaymentsLoaders loaders;
                                          loaders.api = api;
                                          return std::make_shared<SinglePaymentsModel>(
                                              PaymentStateType::pending,
                                              PaymentsModule::deletePaymentProvider(), loaders);
                                      }});
}

std::optional<PaymentsBenchGalleryPage> paymentsBenchPage(const URL& url) {
    if (url.path() != "/payments-bench")
        return std::nullopt;
    const auto rows =
        benchRowCount(url, PaymentsBenchGalleryPage::defaultRows, PaymentsBenchGalleryPage::maxRows);
    if (!rows)
        return std::nullopt;
    // The list loads on its first appearance, for a logged-in user only; the login screens are
    // not part of this page.
    auto& core = AppCore::shared();
    if (!core.isLoggedIn())
        core.authenticationState = AuthState::loggedIn{true};
    return PaymentsBenchGalleryPage{.rows = *rows};
}

} // namespace hvk::gallery
