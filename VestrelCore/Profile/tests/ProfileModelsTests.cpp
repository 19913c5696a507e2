// The profile answers: the offline files decode through the offline calls, the models' required
// and optional fields, the terms codes, and the owner-name rule.
#include "VestrelCore/Networking/tests/RestTestSupport.h"
#include "VestrelCore/Profile/VeslOfflineMocksProfile.h"
#include "json/CodingKeys.h"
#include "json/DecodingError.h"
#include "json/JSONDecoder.h"

#include <gtest/gtest.h>

#include <tuple>

#include <string>
#include <vector>

namespace hvk {
namespace {

using resttest::await;

// Takes the one value of a publisher and reports an error or any other number of values. These
// checks do not stop the test, so an empty result returns T{} instead of reading the front of an
// empty vector; T must therefore be default constructible.
template <class T> T single(const AnyPublisher<T, Error>& publisher) {
    auto outcome = await(publisher);
    EXPECT_FALSE(outcome.error.has_value()) << (outcome.error ? outcome.error->description() : "");
    EXPECT_EQ(outcome.values.size(), 1u);
    return outcome.values.empty() ? T{} : outcome.values.front();
}

TEST(ProfileOfflineAnswers, EveryFileDecodesThroughItsCall) {
    // Accepted terms outlive a single test because they are held per process. An acceptance left
    // by an earlier test would make the "required" checks below fail.
    VeslOfflineMocksProfile::forgetAcceptedTerms();
    VeslOfflineMocksProfile api(std::make_shared<resttest::TestServerConfig>("https://127.0.0.1:1"));

    auto contract = single(api.getContract());
    EXPECT_EQ(contract.contractIdentification, "5120-0042.871");
    EXPECT_EQ(contract.contractCurrency, "CHF");
    EXPECT_TRUE(contract.profileParameters.tradingEnabled);
    EXPECT_EQ(contract.profileParameters.allowedMailAttachmentsSize, 10000);
    EXPECT_TRUE(contract.profileParameters.eDocumentsFunctionalityEnabled());
    EXPECT_TRUE(contract.orangePaymentDecommissionDates.has_value());

    auto customers = single(api.getCustomers());
    ASSERT_EQ(customers.customers.size(), 2u);
    EXPECT_EQ(customers.customers[1].domicileAddress.city, "Oberhofen am Thunersee");
    // The offline owner name is the name the offline files themselves give.
    EXPECT_EQ(contractOwnerName(contract, customers), VeslOfflineMocksProfile::sampleOwnerName);
    // The offline call returns the constant directly, so this check and the one before it together
    // tie the call, the constant and the two files to one name.
    EXPECT_EQ(single(api.getContractOwnerName()), VeslOfflineMocksProfile::sampleOwnerName);

    // The crypto and e-bill terms have acceptance files of their own: the demo contract still has
    // to accept them.
    for (auto [code, version, required] :
         {std::tuple{ContractTermsCode::eBill, 7, true}, std::tuple{ContractTermsCode::crypto, 2, true}}) {
        EXPECT_EQ(single(api.getContractTerms(code)).version, version);
        // The check has to come before the acceptance in the next step: once the terms are
        // accepted, the answer turns to "not required" and no longer comes from the file.
        EXPECT_EQ(single(api.getContractTermsAcceptance(code)).acceptanceRequired, required);
        single(api.acceptContractTerms(code));
    }
    // The loop accepted both sets of terms, so they are dropped again before other tests look at
    // them.
    VeslOfflineMocksProfile::forgetAcceptedTerms();
    EXPECT_EQ(single(api.getDefaultAccounts()).defaultInternationalAccount, "VST-0835-000100471020");
    // The answer carries no data, so the test can only count that one value arrived.
    EXPECT_EQ(await(api.setDefaultAccount(PaymentType::domestic, "ACC-1")).values.size(), 1u);
}

// Uses two clients to show that acceptances are shared between them, and that the moment of
// storing is the delivered answer and not the call.
TEST(ProfileOfflineAnswers, AcceptedTermsAreNoLongerRequiredForTheRestOfTheRun) {
    VeslOfflineMocksProfile::forgetAcceptedTerms();
    const auto config = std::make_shared<resttest::TestServerConfig>("https://127.0.0.1:1");
    // The container makes a client per load: what one accepted, the next one knows.
    VeslOfflineMocksProfile first(config), second(config);
    ASSERT_TRUE(single(second.getContractTermsAcceptance(ContractTermsCode::crypto)).acceptanceRequired);
    // This only builds the publisher. Nobody has subscribed yet, so its output handler has not run
    // and the other client must still see the terms as required.
    const auto call = first.acceptContractTerms(ContractTermsCode::crypto);
    EXPECT_TRUE(single(second.getContractTermsAcceptance(ContractTermsCode::crypto)).acceptanceRequired)
        << "an acceptance nobody sent is not stored";
    // Waiting for the publisher subscribes to it; the answer passes through the handler, which
    // stores its date.
    const auto accepted = single(call);
    const auto after = single(second.getContractTermsAcceptance(ContractTermsCode::crypto));
    EXPECT_FALSE(after.acceptanceRequired);
    // The date comes from the acceptance answer the first client received, which shows that the
    // second client reads the stored entry and not its file.
    EXPECT_EQ(after.acceptedOn, std::optional<Date>(accepted.acceptedOn));
    EXPECT_EQ(single(second.getContractTerms(ContractTermsCode::crypto)).version, 2) << "the text stays";
    VeslOfflineMocksProfile::forgetAcceptedTerms();
    EXPECT_TRUE(single(second.getContractTermsAcceptance(ContractTermsCode::crypto)).acceptanceRequired);
}

TEST(ProfileOfflineAnswers, TermsRememberedAsAcceptedAreNotAskedFor) {
    VeslOfflineMocksProfile::forgetAcceptedTerms();
    VeslOfflineMocksProfile api(std::make_shared<resttest::TestServerConfig>("https://127.0.0.1:1"));
    // 1'767'225'600 seconds are 20454 whole days of 86400 seconds, hence midnight UTC.
    const auto acceptedOn = Date::fromTimeIntervalSince1970(1'767'225'600); // 2026-01-01
    // Writes the entry directly, without an acceptance call; the check below cannot tell the
    // difference.
    VeslOfflineMocksProfile::rememberAcceptedTerms(ContractTermsCode::eBill, acceptedOn);
    const auto answer = single(api.getContractTermsAcceptance(ContractTermsCode::eBill));
    EXPECT_FALSE(answer.acceptanceRequired);
    EXPECT_EQ(answer.acceptedOn, std::optional<Date>(acceptedOn));
    // Entries are kept per code, so accepting the e-bill terms must leave the crypto terms
    // untouched.
    EXPECT_TRUE(single(api.getContractTermsAcceptance(ContractTermsCode::crypto)).acceptanceRequired)
        << "other terms are still asked for";
    VeslOfflineMocksProfile::forgetAcceptedTerms();
}

TEST(ProfileModels, RequiredAndOptionalFields) {
    const auto& decoder = JSONDecoder::shared();
    // Each text is paired with whether it must decode. Among the acceptance texts, the third lacks
    // the flag and the fourth gives it as the text "true"; both must throw, because a text is not
    // converted to a boolean.
    struct Case {
        const char* json;
        bool decodes;
    };
    // Acceptance: the date is optional, the flag is not.
    for (const auto& c :
         {Case{R"({"acceptanceRequired": true})", true},
          Case{R"({"acceptedOn": "2025-11-18T14:02:51Z", "acceptanceRequired": false})", true},
          Case{R"({"acceptedOn": "2025-11-18T14:02:51Z"})", false},
          Case{R"({"acceptanceRequired": "true"})", false}}) {
        SCOPED_TRACE(c.json);
        if (c.decodes)
            EXPECT_NO_THROW(decoder.decode<ContractTermsAcceptanceResponse>(std::string_view(c.json)));
        else
            EXPECT_THROW(decoder.decode<ContractTermsAcceptanceResponse>(std::string_view(c.json)),
                         DecodingError);
    }
    // A missing date decodes to an empty optional and not to some default date.
    EXPECT_FALSE(
        decoder.decode<ContractTermsAcceptanceResponse>(std::string_view(R"({"acceptanceRequired": true})"))
            .acceptedOn.has_value());
    // Every default account may be absent, so an empty object decodes to the same value as a
    // default-made answer.
    EXPECT_EQ(decoder.decode<DefaultAccountsResponse>(std::string_view("{}")), DefaultAccountsResponse{});

    // A customer needs its domicile address with a country; the address's names are optional.
    auto withAddress = [](const std::string& rest) {
        // The text stops inside the domicile address, so the argument is spliced in there; it must
        // be empty or begin with a comma, since the address id stands before it. The closing
        // "}}]}" ends the address, the customer, the list and the whole object, in that order.
        return R"({"customers": [{"id": "C1", "customerNumber": "1", "isBusinessCustomer": false,
            "isSelfEmployed": false, "fullName": "Muster Hans", "domicileAddress": {"id": "A1")" +
               rest + "}}]}";
    };
    // With nothing spliced in, the address has an id but no country, and that fails the whole
    // answer rather than just this customer.
    EXPECT_THROW(decoder.decode<CustomersResponse>(std::string_view(withAddress(""))), DecodingError);
    auto decoded = decoder.decode<CustomersResponse>(
        std::string_view(withAddress(R"(, "country": {"isoCode": "CH", "description": "Schweiz"})")));
    // The absent first name stays an empty optional, which is what makes contractOwnerName pass
    // over the address and use the full name, here "Muster Hans".
    EXPECT_FALSE(decoded.customers[0].domicileAddress.firstName.has_value());
    EXPECT_EQ(decoded.customers[0].domicileAddress.country.isoCode, "CH");
}

TEST(ProfileModels, TermsCodesBuildOnlyFromTheirExactRawValues) {
    EXPECT_EQ(json::enumFromRawValue<ContractTermsCode>("E_BILL"), ContractTermsCode::eBill);
    EXPECT_EQ(json::enumFromRawValue<ContractTermsCode>("SWISSBANKERS"), ContractTermsCode::swissBankers);
    // Another case, a missing underscore, a trailing blank and an empty text must all give no
    // code: nothing is trimmed or normalised before the comparison.
    for (const char* text : {"e_bill", "EBILL", "E_BILL ", ""})
        EXPECT_FALSE(json::enumFromRawValue<ContractTermsCode>(text).has_value()) << text;
    // The other direction matters too, as the raw value becomes a segment of the terms paths.
    EXPECT_EQ(json::rawValue(ContractTermsCode::dvvCustodyAccount), "DVV_CUSTODY_ACCOUNT");
}

TEST(ProfileModels, OwnerNamePrefersTheOwnersAddressNames) {
    // The address names are optionals so that a case can tell a missing name from an empty one.
    auto customer = [](std::string id, std::string fullName, std::optional<std::string> first,
                       std::optional<std::string> last) {
        CustomersResponse::Customer result;
        result.id = std::move(id);
        result.fullName = std::move(fullName);
        result.domicileAddress.firstName = std::move(first);
        result.domicileAddress.lastName = std::move(last);
        return result;
    };
    ContractResponse contract;
    // Differs from the names the customers carry, so the expected text shows which source was
    // used: "Martina Keller" is the address, "Keller Martina" the full name and "Keller-Brunner
    // Martina" the contract.
    contract.contractOwner = "Keller-Brunner Martina";
    contract.contractOwnerId = "OWNER";

    struct Case {
        std::vector<CustomersResponse::Customer> customers;
        std::string expected;
    };
    // The cases go down the fallbacks: address names, an empty first name that leads to the full
    // name, an empty full name that leads to the contract, and then no matching customer or none
    // at all. In the last case two customers have the owner's id; the search stops at the first,
    // whose full name "First" wins although the second has complete address names.
    const std::vector<Case> cases = {
        {{customer("OWNER", "Keller Martina", "Martina", "Keller")}, "Martina Keller"},
        {{customer("OWNER", "Keller Martina", "Martina", std::nullopt)}, "Martina "},
        {{customer("OWNER", "Keller Martina", "", "Keller")}, "Keller Martina"},
        {{customer("OWNER", "", std::nullopt, std::nullopt)}, "Keller-Brunner Martina"},
        {{customer("OTHER", "Someone Else", "Someone", "Else")}, "Keller-Brunner Martina"},
        {{}, "Keller-Brunner Martina"},
        {{customer("OTHER", "x", "x", "x"), customer("OWNER", "First", std::nullopt, std::nullopt),
          customer("OWNER", "Second", "Second", "Owner")},
         "First"},
    };
    // The index is printed on failure because the cases have no names of their own.
    for (std::size_t i = 0; i < cases.size(); ++i)
        EXPECT_EQ(contractOwnerName(contract, CustomersResponse{cases[i].customers}), cases[i].expected) << i;
}

} // namespace
} // namespace hvk
