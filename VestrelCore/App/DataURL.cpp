#include "VestrelCore/App/DataURL.h"

#include "VestrelCore/Extensions/StringUtilities.h"
#include "VestrelCore/Networking/URLQueryHelpers.h"

#include "ui/ViewHost.h"

namespace hvk {

#define HVK_DATA_URL(owner, name, text)                                                                      \
    const URL& owner::name() {                                                                               \
        static const URL url = urlFromStaticString(text);                                                    \
        return url;                                                                                          \
    }

HVK_DATA_URL(DataURL::Accounts, data, "//accounts/data")
HVK_DATA_URL(DataURL::Accounts, detailData, "//accounts/detailData")
HVK_DATA_URL(DataURL::Accounts, accountsResponseData, "//accounts/accountsResponseData")
HVK_DATA_URL(DataURL::Accounts, contovistaData, "//accounts/contovistaData")
HVK_DATA_URL(DataURL::Accounts, positionsCountData, "//accounts/positionsCountData")
HVK_DATA_URL(DataURL::Accounts, slider, "//accounts/slider")
HVK_DATA_URL(DataURL::Accounts, edit, "//accounts/edit")
HVK_DATA_URL(DataURL::Accounts, currencyAccounts, "//accounts/currencyAccounts")
HVK_DATA_URL(DataURL::Accounts, retirementLimits, "//accounts/retirementLimits")
HVK_DATA_URL(DataURL::Accounts, transactionDetails, "//accounts/transactionDetails")
HVK_DATA_URL(DataURL::Contovista, leftToSpend, "//leftToSpend")
HVK_DATA_URL(DataURL::Contovista, insights, "//insights")
HVK_DATA_URL(DataURL::Contovista, configuration, "//contovista-configuration")
HVK_DATA_URL(DataURL::Contovista, multiBanking, "//multi-banking")
HVK_DATA_URL(DataURL::Contovista, analytics, "//analytics")
HVK_DATA_URL(DataURL::Contovista, transactions, "//transactions")
HVK_DATA_URL(DataURL, logout, "//authentication/logout?startAction=true")
HVK_DATA_URL(DataURL, phoneNumberSelection, "//authentication/phoneNumberSelection")
HVK_DATA_URL(DataURL, otpEntry, "//authentication/otpEntry")
HVK_DATA_URL(DataURL, addContract, "//contract-management/add-contract")
HVK_DATA_URL(DataURL, switchContractRequired, "//contract-management/switch-contract-required")
HVK_DATA_URL(DataURL::Cards, allCards, "//cards/data?cardsState=ALL")
HVK_DATA_URL(DataURL::Cards, activeCards, "//cards/data?cardsState=ACTIVE")
HVK_DATA_URL(DataURL::Cards, inactiveCards, "//cards/data?cardsState=INACTIVE")
HVK_DATA_URL(DataURL::Cards, unblocking, "//cards/unblocking")
HVK_DATA_URL(DataURL::Cards, blocking, "//cards/blocking")
HVK_DATA_URL(DataURL::Cards, replacement, "//cards/replacement")
HVK_DATA_URL(DataURL::Cards, pinOrder, "//cards/pinOrder")
HVK_DATA_URL(DataURL::Trading, main, "//trading")
HVK_DATA_URL(DataURL::Trading, securityDocument, "//trading/securityDocument")
HVK_DATA_URL(DataURL::Trading, searchAndBuy, "//trading/searchAndBuy")
HVK_DATA_URL(DataURL::Trading, sell, "//trading/sell")
HVK_DATA_URL(DataURL::Trading, stockExchangeOrders, "//trading/stockExchangeOrders")
HVK_DATA_URL(DataURL::Trading, marketInformation, "//trading/marketInformation")
HVK_DATA_URL(DataURL::Trading, buyOrder, "//trading/buyOrder")
HVK_DATA_URL(DataURL::Trading, sellOrder, "//trading/sellOrder")
HVK_DATA_URL(DataURL::Trading, tradingOrderSummary, "//trading/tradingOrderSummary")
HVK_DATA_URL(DataURL::Trading, tradingOrderInfo, "//trading/tradingOrderInfo")
HVK_DATA_URL(DataURL::Trading, stockExchangeOrdersData, "//trading/stockExchangeOrdersData")
HVK_DATA_URL(DataURL::Trading, stockExchangeOrderDetails, "//trading/stockExchangeOrderDetails")
HVK_DATA_URL(DataURL::Trading, securityDetails, "//trading/securityDetails")
HVK_DATA_URL(DataURL::Trading, portfolioPerformance, "//trading/portfolioPerformance")
HVK_DATA_URL(DataURL::Trading, portfolioPerformanceDetails, "//trading/portfolioPerformanceDetails")
HVK_DATA_URL(DataURL::Trading, infoPortfolioPerformance, "//trading/infoPortfolioPerformance")
HVK_DATA_URL(DataURL::Trading, infoUnrealizedSuccess, "//trading/infoUnrealizedSuccess")
HVK_DATA_URL(DataURL::Trading, infoUnrealizedPricePeriodical, "//trading/infoUnrealizedPricePeriodical")
HVK_DATA_URL(DataURL::Trading, stockMarketInformation, "//trading/stockMarketInformation")
HVK_DATA_URL(DataURL::Trading, aboutCrypto, "//trading/aboutCrypto")
HVK_DATA_URL(DataURL::Trading, cryptoTermsAndConditions, "//trading/cryptoTermsAndConditions")
HVK_DATA_URL(DataURL::Trading, orderSecurity, "//trading/orderSecurity")
HVK_DATA_URL(DataURL::Trading, orderSecuritySummary, "//trading/orderSecuritySummary")
HVK_DATA_URL(DataURL::Trading, crypto, "//trading/crypto")
HVK_DATA_URL(DataURL::EBill, id, "//ebill/id")
HVK_DATA_URL(DataURL::EBill, menuItem, "//ebill/menu-item")
HVK_DATA_URL(DataURL::EBill, main, "//ebill")
HVK_DATA_URL(DataURL::Documents, eDocumentsForAccount, "//e-documents/eDocumentsForAccount")
HVK_DATA_URL(DataURL::Documents, eDocumentsForSearch, "//e-documents/eDocumentsForSearch")
HVK_DATA_URL(DataURL::Documents, documentDeliverySettings, "//e-documents/documentDeliverySettings")
HVK_DATA_URL(DataURL::Payment, paymentDetails, "//payments/paymentDetails")
HVK_DATA_URL(DataURL::Payment, pending, "//payments/pending")
HVK_DATA_URL(DataURL::Payment, standingOrders, "//payments/standingOrders")
HVK_DATA_URL(DataURL::Payment, cancelled, "//payments/cancelled")
HVK_DATA_URL(DataURL::Payment, sign, "//payments/sign")
HVK_DATA_URL(DataURL::Payment, approve, "//payments/approve")
HVK_DATA_URL(DataURL::Payment, informationView, "//payments/informationView")
HVK_DATA_URL(DataURL::Payment, zarnTransfer, "//payments/zarnTransfer")
HVK_DATA_URL(DataURL::Payment, cancelPaymentOrder, "//payments/cancelPaymentOrder")
HVK_DATA_URL(DataURL::Payment, paymentCancellationConfirmation, "//payments/paymentCancellationConfirmation")
HVK_DATA_URL(DataURL::MasterDataMutation, personalDetails, "//mdm/personalDetails")
HVK_DATA_URL(DataURL::MasterDataMutation, changeContactDetails, "//mdm/changeContactDetails")
HVK_DATA_URL(DataURL::MasterDataMutation, changeContactDetailsSummary, "//mdm/changeContactDetailsSummary")
HVK_DATA_URL(DataURL::MasterDataMutation, changeAddress, "//mdm/changeAddress")
HVK_DATA_URL(DataURL::MasterDataMutation, changeAddressSummary, "//mdm/changeAddressSummary")
HVK_DATA_URL(DataURL::Zarn, main, "//zarn")
HVK_DATA_URL(DataURL::Zarn, pillar3a, "//zarn/pillar3a")

#undef HVK_DATA_URL

namespace {

/// The fixed text with the id percent-encoded as a query value, so that a space or "#" still
/// gives a URL and "&" adds no parameter. An id that is not UTF-8 gives an empty value.
URL routeWithIdQuery(std::string_view route, std::string_view id) {
    auto encoded = urlQueryEncoded(id);
    if (!encoded)
        uiDebug("DataURL: an id that is not UTF-8 was left out of " + std::string(route));
    if (auto url = URL::parse(std::string(route) + encoded.value_or("")))
        return *url;
    return urlFromStaticString(route);
}

} // namespace

URL DataURL::Cards::detail(std::string_view id) {
    return routeWithIdQuery("//cards/detail?id=", id);
}

URL DataURL::switchContract(std::string_view id) {
    return routeWithIdQuery("//contract-management/switch-contract?id=", id);
}

URL DataURL::contractBanner(const std::string& contractName) {
    return appendingQueryParameters(urlFromStaticString("//contract-management/banner"),
                                    {{"contractName", contractName}});
}

std::vector<URL> DataURL::Contovista::webPages() {
    return {analytics(), transactions()};
}

const std::vector<std::pair<std::string_view, const URL& (*)()>>& dataURLCatalogue() {
    static const std::vector<std::pair<std::string_view, const URL& (*)()>> catalogue{
        {"//accounts/data", &DataURL::Accounts::data},
        {"//accounts/detailData", &DataURL::Accounts::detailData},
        {"//accounts/accountsResponseData", &DataURL::Accounts::accountsResponseData},
        {"//accounts/contovistaData", &DataURL::Accounts::contovistaData},
        {"//accounts/positionsCountData", &DataURL::Accounts::positionsCountData},
        {"//accounts/slider", &DataURL::Accounts::slider},
        {"//accounts/edit", &DataURL::Accounts::edit},
        {"//accounts/currencyAccounts", &DataURL::Accounts::currencyAccounts},
        {"//accounts/retirementLimits", &DataURL::Accounts::retirementLimits},
        {"//accounts/transactionDetails", &DataURL::Accounts::transactionDetails},
        {"//leftToSpend", &DataURL::Contovista::leftToSpend},
        {"//insights", &DataURL::Contovista::insights},
        {"//contovista-configuration", &DataURL::Contovista::configuration},
        {"//multi-banking", &DataURL::Contovista::multiBanking},
        {"//analytics", &DataURL::Contovista::analytics},
        {"//transactions", &DataURL::Contovista::transactions},
        {"//authentication/logout?startAction=true", &DataURL::logout},
        {"//authentication/phoneNumberSelection", &DataURL::phoneNumberSelection},
        {"//authentication/otpEntry", &DataURL::otpEntry},
        {"//contract-management/add-contract", &DataURL::addContract},
        {"//contract-management/switch-contract-required", &DataURL::switchContractRequired},
        {"//cards/data?cardsState=ALL", &DataURL::Cards::allCards},
        {"//cards/data?cardsState=ACTIVE", &DataURL::Cards::activeCards},
        {"//cards/data?cardsState=INACTIVE", &DataURL::Cards::inactiveCards},
        {"//cards/unblocking", &DataURL::Cards::unblocking},
        {"//cards/blocking", &DataURL::Cards::blocking},
        {"//cards/replacement", &DataURL::Cards::replacement},
        {"//cards/pinOrder", &DataURL::Cards::pinOrder},
        {"//trading", &DataURL::Trading::main},
        {"//trading/securityDocument", &DataURL::Trading::securityDocument},
        {"//trading/searchAndBuy", &DataURL::Trading::searchAndBuy},
        {"//trading/sell", &DataURL::Trading::sell},
        {"//trading/stockExchangeOrders", &DataURL::Trading::stockExchangeOrders},
        {"//trading/marketInformation", &DataURL::Trading::marketInformation},
        {"//trading/buyOrder", &DataURL::Trading::buyOrder},
        {"//trading/sellOrder", &DataURL::Trading::sellOrder},
        {"//trading/tradingOrderSummary", &DataURL::Trading::tradingOrderSummary},
        {"//trading/tradingOrderInfo", &DataURL::Trading::tradingOrderInfo},
        {"//trading/stockExchangeOrdersData", &DataURL::Trading::stockExchangeOrdersData},
        {"//trading/stockExchangeOrderDetails", &DataURL::Trading::stockExchangeOrderDetails},
        {"//trading/securityDetails", &DataURL::Trading::securityDetails},
        {"//trading/portfolioPerformance", &DataURL::Trading::portfolioPerformance},
        {"//trading/portfolioPerformanceDetails", &DataURL::Trading::portfolioPerformanceDetails},
        {"//trading/infoPortfolioPerformance", &DataURL::Trading::infoPortfolioPerformance},
        {"//trading/infoUnrealizedSuccess", &DataURL::Trading::infoUnrealizedSuccess},
        {"//trading/infoUnrealizedPricePeriodical", &DataURL::Trading::infoUnrealizedPricePeriodical},
        {"//trading/stockMarketInformation", &DataURL::Trading::stockMarketInformation},
        {"//trading/aboutCrypto", &DataURL::Trading::aboutCrypto},
        {"//trading/cryptoTermsAndConditions", &DataURL::Trading::cryptoTermsAndConditions},
        {"//trading/orderSecurity", &DataURL::Trading::orderSecurity},
        {"//trading/orderSecuritySummary", &DataURL::Trading::orderSecuritySummary},
        {"//trading/crypto", &DataURL::Trading::crypto},
        {"//ebill/id", &DataURL::EBill::id},
        {"//ebill/menu-item", &DataURL::EBill::menuItem},
        {"//ebill", &DataURL::EBill::main},
        {"//e-documents/eDocumentsForAccount", &DataURL::Documents::eDocumentsForAccount},
        {"//e-documents/eDocumentsForSearch", &DataURL::Documents::eDocumentsForSearch},
        {"//e-documents/documentDeliverySettings", &DataURL::Documents::documentDeliverySettings},
        {"//payments/paymentDetails", &DataURL::Payment::paymentDetails},
        {"//payments/pending", &DataURL::Payment::pending},
        {"//payments/standingOrders", &DataURL::Payment::standingOrders},
        {"//payments/cancelled", &DataURL::Payment::cancelled},
        {"//payments/sign", &DataURL::Payment::sign},
        {"//payments/approve", &DataURL::Payment::approve},
        {"//payments/informationView", &DataURL::Payment::informationView},
        {"//payments/zarnTransfer", &DataURL::Payment::zarnTransfer},
        {"//payments/cancelPaymentOrder", &DataURL::Payment::cancelPaymentOrder},
        {"//payments/paymentCancellationConfirmation", &DataURL::Payment::paymentCancellationConfirmation},
        {"//mdm/personalDetails", &DataURL::MasterDataMutation::personalDetails},
        {"//mdm/changeContactDetails", &DataURL::MasterDataMutation::changeContactDetails},
        {"//mdm/changeContactDetailsSummary", &DataURL::MasterDataMutation::changeContactDetailsSummary},
        {"//mdm/changeAddress", &DataURL::MasterDataMutation::changeAddress},
        {"//mdm/changeAddressSummary", &DataURL::MasterDataMutation::changeAddressSummary},
        {"//zarn", &DataURL::Zarn::main},
        {"//zarn/pillar3a", &DataURL::Zarn::pillar3a},
    };
    return catalogue;
}

} // namespace hvk
