/*
 * Checks how the recipient form turns an account or a BIC into bank data. A form is built on
 * loaders whose API calls are recorded and held open, so a test decides when a lookup is answered
 * or fails, and may change the form in between. Calling settle lets queued work finish and wait
 * moves time past the pause after typing; assertions made before them would see the old state. The
 * tests cover which lookup is started, what an answer or a failure does to the bank fields, and
 * when a late one must be dropped.
 */
#include "Recipients/RecipientTestSupport.h"

#include <gtest/gtest.h>

namespace hvk {
namespace {

using namespace paymentstest;

class BankLookup : public ::testing::Test, public RecipientFixture {
protected:
    // Settles before returning, so a lookup started by the initial text is already recorded when
    // the test looks at the requests.
    std::shared_ptr<RecipientFormViewModel> form(const std::string& text, std::optional<PaymentType> kind) {
        auto model = std::make_shared<RecipientFormViewModel>(text, kind, loaders());
        settle();
        return model;
    }
    static SwiftSubscriberResponse bank(std::vector<std::string> lines, std::string bic, bool sepa) {
        return SwiftSubscriberResponse{SwiftSubscriberData{std::move(lines), std::move(bic), sepa}};
    }
    static RecipientsResponse known(std::vector<Recipient> recipients) { return RecipientsResponse{std::move(recipients)}; }
    // Writes the account number straight into the model, without the text field's edit hook.
    static void enterAccount(RecipientFormViewModel& model, const std::string& account) {
        model.beneficiaryAccountViewModel.get()->accountNumber = account;
    }
};

TEST_F(BankLookup, ADomesticIbanAsksTheKnownRecipientsAnyOtherTheSwiftSubscribers) {
    auto domestic = form("ch93 0076 2011 6238 5295 7", PaymentType::domestic);
    ASSERT_EQ(api->recipientRequests.size(), 1u);
    // The query holds the upper-cased text with its blanks, though the form was given lower case.
    EXPECT_EQ(api->recipientRequests[0].query, "CH93 0076 2011 6238 5295 7");
    EXPECT_EQ(api->recipientRequests[0].paymentType, PaymentType::domestic);
    EXPECT_FALSE(api->recipientRequests[0].filterByPaymentType);

    auto international = form("FR76 3000 6000 0112 3456 7890 189", PaymentType::international);
    ASSERT_EQ(api->subscriberRequests.size(), 1u);
    EXPECT_EQ(api->subscriberRequests[0].iban, "FR76 3000 6000 0112 3456 7890 189");
    EXPECT_FALSE(api->subscriberRequests[0].bic);

    // The returned form is not needed: the request count staying at 1 is the result.
    form("CH93 0076", PaymentType::domestic);
    EXPECT_EQ(api->recipientRequests.size(), 1u) << "half an IBAN is not looked up";
}

// Runs four forms one after the other against the same API double: a known recipient, a bank, an
// empty answer and a failure. Fields are filled beforehand where the test has to show that they
// are emptied.
TEST_F(BankLookup, AnswersFillTheBankAndFailuresEmptyIt) {
    auto model = form(swissIban, PaymentType::domestic);
    Recipient first = recipientOf(swissIban, PaymentType::domestic);
    first.bankClearingNumber = 762;
    first.intermediaryBank = {"UBS Switzerland AG", "", "Thun"};
    // Two recipients come back and the form takes the first one.
    api->recipients.answer(known({first, recipientOf("CH56", PaymentType::domestic)}));
    settle();
    EXPECT_EQ(model->recipient, first);
    EXPECT_EQ(model->bankClearingNumber.get(), 762);
    EXPECT_EQ(model->intermediaryBank.get().size(), 3u) << "taken unchanged";

    auto international = form(germanIban, PaymentType::international);
    api->subscribers.answer(bank({"Commerzbank", "", "Köln"}, "COBADEFFXXX", true));
    settle();
    EXPECT_EQ(international->bic.get(), "COBADEFFXXX");
    // Blank lines are dropped from a SWIFT answer, so three lines become two, while the known
    // recipient above kept its three.
    EXPECT_EQ(international->intermediaryBank.get(), (std::vector<std::string>{"Commerzbank", "Köln"}));
    EXPECT_FALSE(international->isBicPartOfSepaPayment.get()) << "SEPA counts only in SWIFT mode";

    auto none = form(germanIban, PaymentType::international);
    // Without this value the check below would pass even if the empty answer left the field alone.
    none->bankClearingNumber = 1;
    api->subscribers.answer(bank({}, "", false));
    settle();
    EXPECT_TRUE(none->noBankData.get());
    EXPECT_FALSE(none->bankClearingNumber.get());

    auto failed = form(germanIban, PaymentType::international);
    failed->intermediaryBank = std::vector<std::string>{"old"};
    api->subscribers.fail(apiError(500, "down"));
    settle();
    // A failure sets the error as well as noBankData; the empty answer before it was checked for
    // noBankData.
    EXPECT_TRUE(failed->error.get());
    EXPECT_TRUE(failed->intermediaryBank.get().empty());
    EXPECT_TRUE(failed->noBankData.get());
    EXPECT_TRUE(failed->isRecipientIncomplete());
}

// An answer counts for the IBAN it was asked for, not for the one now in the field. Without that
// rule the bank of the first account would appear beside the second, and the payment could carry
// wrong bank data.
TEST_F(BankLookup, ALateAnswerForAnEarlierIbanDoesNotOverwriteTheCurrentOne) {
    auto model = form(swissIban, PaymentType::domestic);
    ASSERT_EQ(api->recipientRequests.size(), 1u);
    // The user changes the account before the answer comes.
    enterAccount(*model, "CH56 0483 5");
    Recipient earlier = recipientOf(swissIban, PaymentType::domestic);
    earlier.intermediaryBank = {"UBS Switzerland AG"};
    earlier.bankClearingNumber = 762;
    api->recipients.answer(known({earlier}));
    settle();
    EXPECT_FALSE(model->recipient);
    EXPECT_TRUE(model->intermediaryBank.get().empty());
    EXPECT_FALSE(model->bankClearingNumber.get());

    auto international = form(germanIban, PaymentType::international);
    enterAccount(*international, "FR76 30");
    api->subscribers.fail(apiError(404, "unknown"));
    settle();
    EXPECT_FALSE(international->error.get()) << "a failure for the earlier IBAN";
    EXPECT_FALSE(international->noBankData.get());
}

TEST_F(BankLookup, AnIbanAnswerThatComesAfterTheSwitchToAnAccountNumberIsDropped) {
    // The answer and the failure of the IBAN's lookup, each coming once the user has switched:
    // the compacted account still reads as the same IBAN.
    for (const bool fails : {false, true}) {
        auto model = form(germanIban, PaymentType::international);
        // Both rounds share one API double, so the requests add up: 1 in the first round, 2 in the
        // second.
        ASSERT_EQ(api->subscriberRequests.size(), fails ? 2u : 1u);
        // Stands for bank data shown before the switch; it has to be gone afterwards.
        model->intermediaryBank = std::vector<std::string>{"Commerzbank"};
        auto& account = *model->beneficiaryAccountViewModel.get();
        account.toggleSwiftPayment(*model);
        settle();
        // The account still equals the IBAN that was looked up, so comparing texts would let the
        // answer through. The change of mode has to invalidate the lookup as well.
        ASSERT_EQ(account.accountNumber.get(), germanIban);
        if (fails)
            api->subscribers.fail(apiError(404, "unknown"));
        else
            api->subscribers.answer(bank({"Commerzbank", "Köln"}, "COBADEFFXXX", true));
        settle();
        EXPECT_EQ(model->bic.get(), "") << fails;
        EXPECT_TRUE(model->intermediaryBank.get().empty()) << fails;
        EXPECT_FALSE(model->isBicPartOfSepaPayment.get()) << fails;
        EXPECT_FALSE(model->error.get()) << fails;
        EXPECT_FALSE(model->noBankData.get()) << fails;
    }
}

// The pause starts afresh with each change of the BIC. The four texts come 100 apart, so none of
// the earlier ones is looked up; the last has had 100 + 300 = 400 when the count is checked.
TEST_F(BankLookup, TheBicIsLookedUpAfterAPauseOnlyInSwiftMode) {
    auto model = form("", PaymentType::international);
    auto& account = *model->beneficiaryAccountViewModel.get();
    account.toggleSwiftPayment(*model);
    settle();
    for (const char* typed : {"A", "AG", "AGRIFR", "AGRIFRPP"}) {
        model->bic = typed;
        wait(100);
    }
    wait(300);
    ASSERT_EQ(api->subscriberRequests.size(), 1u) << "one lookup for the final value";
    EXPECT_EQ(api->subscriberRequests[0].iban, "");
    EXPECT_EQ(api->subscriberRequests[0].bic, "AGRIFRPP");
    api->subscribers.answer(bank({"Crédit Agricole"}, "AGRIFRPP", true));
    settle();
    // The answer writes its BIC back into the field that triggers lookups, so the test waits out
    // another pause to see that no loop starts.
    wait(400);
    EXPECT_EQ(api->subscriberRequests.size(), 1u) << "the answer's own BIC starts no second lookup";
    EXPECT_TRUE(model->isBicPartOfSepaPayment.get());
    EXPECT_TRUE(model->isRecipientIncomplete()) << "a SEPA bank is paid by IBAN";

    // A BIC has 8 or 11 characters. 7 and 12 send nothing, and the bank found for the earlier BIC
    // is cleared, as it no longer fits the text.
    for (const char* bic : {"AGRIFRP", "AGRIFRPPXXXX"}) {
        model->bic = bic;
        wait(400);
    }
    EXPECT_EQ(api->subscriberRequests.size(), 1u) << "7 and 12 characters";
    EXPECT_TRUE(model->intermediaryBank.get().empty());

    model->bic = "AGRIFRPPXXX";
    wait(400);
    ASSERT_EQ(api->subscriberRequests.size(), 2u);
    // A transport failure leaves error unset and reports itself through noBankData, unlike the API
    // error 500 in the IBAN test above.
    api->subscribers.fail(Error(TransportFailure{}));
    settle();
    EXPECT_FALSE(model->bicSwiftError.get());
    EXPECT_FALSE(model->isBicPartOfSepaPayment.get());
    EXPECT_FALSE(model->error.get());
    EXPECT_TRUE(model->noBankData.get());

    auto iban = form("", PaymentType::international);
    // The same 11 characters started a lookup in SWIFT mode, so the unchanged count is due to the
    // mode and not to the text.
    iban->bic = "AGRIFRPPXXX";
    wait(400);
    EXPECT_EQ(api->subscriberRequests.size(), 2u) << "not in IBAN mode";
}

// Filling the form from a stored recipient sets account and BIC, both of which start lookups when
// a user enters them. The wait of 400 is as long as the one that triggered a BIC lookup above, so
// a wrongly started request would show.
TEST_F(BankLookup, AStoredRecipientIsNotLookedUpAgain) {
    Recipient stored = recipientOf("FR7630006000011234567890189", PaymentType::international);
    stored.bic = "AGRIFRPPXXX";
    stored.intermediaryBank = {"Crédit Agricole", "", "Montrouge"};
    RecipientFormViewModel model(stored, loaders());
    wait(400);
    EXPECT_EQ(model.bic.get(), "AGRIFRPPXXX");
    // The stored BIC is also remembered as the old value, so it does not count as a change.
    EXPECT_EQ(model.oldBicValue, "AGRIFRPPXXX");
    EXPECT_EQ(model.intermediaryBank.get(), (std::vector<std::string>{"Crédit Agricole", "Montrouge"}));
    EXPECT_TRUE(api->subscriberRequests.empty());
    EXPECT_TRUE(api->recipientRequests.empty());
}

} // namespace
} // namespace hvk
