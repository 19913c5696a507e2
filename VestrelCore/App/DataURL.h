#pragma once
// Named routes that one feature requests from another, and the builders of routes that carry a
// caller's value. Each constant is parsed once, on first read, from any thread.
#include "foundation/URL.h"

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace hvk {

struct DataURL {
    DataURL() = delete;

    struct Accounts {
        Accounts() = delete;
        static const URL& data();                 // "//accounts/data"
        static const URL& detailData();           // "//accounts/detailData"
        static const URL& accountsResponseData(); // "//accounts/accountsResponseData"
        static const URL& contovistaData();       // "//accounts/contovistaData"
        static const URL& positionsCountData();   // "//accounts/positionsCountData"
        static const URL& slider();               // "//accounts/slider"
        static const URL& edit();                 // "//accounts/edit"
        static const URL& currencyAccounts();     // "//accounts/currencyAccounts"
        static const URL& retirementLimits();     // "//accounts/retirementLimits"
        static const URL& transactionDetails();   // "//accounts/transactionDetails"
    };
    struct Contovista {
        Contovista() = delete;
        static const URL& leftToSpend();   // "//leftToSpend"
        static const URL& insights();      // "//insights"
        static const URL& configuration(); // "//contovista-configuration"
        static const URL& multiBanking();  // "//multi-banking"
        static const URL& analytics();     // "//analytics"
        static const URL& transactions();  // "//transactions"
        /// `analytics`, then `transactions`.
        static std::vector<URL> webPages();
    };
    static const URL& logout();                 // "//authentication/logout?startAction=true"
    static const URL& phoneNumberSelection();   // "//authentication/phoneNumberSelection"
    static const URL& otpEntry();               // "//authentication/otpEntry"
    static const URL& addContract();            // "//contract-management/add-contract"
    static const URL& switchContractRequired(); // "//contract-management/switch-contract-required"
    /// "//contract-management/switch-contract" with the id as the query value of "id".
    static URL switchContract(std::string_view id);
    /// "//contract-management/banner" with the query parameter "contractName".
    static URL contractBanner(const std::string& contractName);

    struct Cards {
        Cards() = delete;
        static const URL& allCards();      // "//cards/data?cardsState=ALL"
        static const URL& activeCards();   // "//cards/data?cardsState=ACTIVE"
        static const URL& inactiveCards(); // "//cards/data?cardsState=INACTIVE"
        static const URL& unblocking();    // "//cards/unblocking"
        static const URL& blocking();      // "//cards/blocking"
        static const URL& replacement();   // "//cards/replacement"
        static const URL& pinOrder();      // "//cards/pinOrder"
        /// "//cards/detail" with the id as the query value of "id".
        static URL detail(std::string_view id);
    };
    struct Trading {
        Trading() = delete;
        static const URL& main();                          // "//trading"
        static const URL& securityDocument();              // "//trading/securityDocument"
        static const URL& searchAndBuy();                  // "//trading/searchAndBuy"
        static const URL& sell();                          // "//trading/sell"
        static const URL& stockExchangeOrders();           // "//trading/stockExchangeOrders"
        static const URL& marketInformation();             // "//trading/marketInformation"
        static const URL& buyOrder();                      // "//trading/buyOrder"
        static const URL& sellOrder();                     // "//trading/sellOrder"
        static const URL& tradingOrderSummary();           // "//trading/tradingOrderSummary"
        static const URL& tradingOrderInfo();              // "//trading/tradingOrderInfo"
        static const URL& stockExchangeOrdersData();       // "//trading/stockExchangeOrdersData"
        static const URL& stockExchangeOrderDetails();     // "//trading/stockExchangeOrderDetails"
        static const URL& securityDetails();               // "//trading/securityDetails"
        static const URL& portfolioPerformance();          // "//trading/portfolioPerformance"
        static const URL& portfolioPerformanceDetails();   // "//trading/portfolioPerformanceDetails"
        static const URL& infoPortfolioPerformance();      // "//trading/infoPortfolioPerformance"
        static const URL& infoUnrealizedSuccess();         // "//trading/infoUnrealizedSuccess"
        static const URL& infoUnrealizedPricePeriodical(); // "//trading/infoUnrealizedPricePeriodical"
        static const URL& stockMarketInformation();        // "//trading/stockMarketInformation"
        static const URL& aboutCrypto();                   // "//trading/aboutCrypto"
        static const URL& cryptoTermsAndConditions();      // "//trading/cryptoTermsAndConditions"
        static const URL& orderSecurity();                 // "//trading/orderSecurity"
        static const URL& orderSecuritySummary();          // "//trading/orderSecuritySummary"
        static const URL& crypto();                        // "//trading/crypto"
    };
    struct EBill {
        EBill() = delete;
        static const URL& id();       // "//ebill/id"
        static const URL& menuItem(); // "//ebill/menu-item"
        static const URL& main();     // "//ebill"
    };
    struct Documents {
        Documents() = delete;
        static const URL& eDocumentsForAccount();     // "//e-documents/eDocumentsForAccount"
        static const URL& eDocumentsForSearch();      // "//e-documents/eDocumentsForSearch"
        static const URL& documentDeliverySettings(); // "//e-documents/documentDeliverySettings"
    };
    struct Payment {
        Payment() = delete;
        static const URL& paymentDetails();                  // "//payments/paymentDetails"
        static const URL& pending();                         // "//payments/pending"
        static const URL& standingOrders();                  // "//payments/standingOrders"
        static const URL& cancelled();                       // "//payments/cancelled"
        static const URL& sign();                            // "//payments/sign"
        static const URL& approve();                         // "//payments/approve"
        static const URL& informationView();                 // "//payments/informationView"
        static const URL& zarnTransfer();                    // "//payments/zarnTransfer"
        static const URL& cancelPaymentOrder();              // "//payments/cancelPaymentOrder"
        static const URL& paymentCancellationConfirmation(); // "//payments/paymentCancellationConfirmation"
    };
    struct MasterDataMutation {
        MasterDataMutation() = delete;
        static const URL& personalDetails();             // "//mdm/personalDetails"
        static const URL& changeContactDetails();        // "//mdm/changeContactDetails"
        static const URL& changeContactDetailsSummary(); // "//mdm/changeContactDetailsSummary"
        static const URL& changeAddress();               // "//mdm/changeAddress"
        static const URL& changeAddressSummary();        // "//mdm/changeAddressSummary"
    };
    struct Zarn {
        Zarn() = delete;
        static const URL& main();     // "//zarn"
        static const URL& pillar3a(); // "//zarn/pillar3a"
    };
};

/// Every constant with its route text, in catalogue order (for the tests of the catalogue).
const std::vector<std::pair<std::string_view, const URL& (*)()>>& dataURLCatalogue();

} // namespace hvk
