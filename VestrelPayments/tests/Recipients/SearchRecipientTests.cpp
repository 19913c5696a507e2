/*
 * Exercises the recipient search: the list is fetched once, and typed queries are then matched in
 * memory after a pause on the virtual clock. The same text is also judged as the start of a
 * domestic or international IBAN and grouped while it is typed. A query is searched when it
 * changes, not when the list arrives, so the order of loading and typing matters. The last test
 * covers the name a result row shows.
 */
#include "Recipients/RecipientTestSupport.h"
#include "VestrelCore/Extensions/StringUtilities.h"
#include "VestrelPayments/Recipients/SearchRecipientView.h"
#include "VestrelPayments/Recipients/SearchRecipientViewModel.h"

#include <gtest/gtest.h>

namespace hvk {
namespace {

using namespace paymentstest;

class SearchRecipients : public ::testing::Test, public RecipientFixture {
protected:
    // Base classes are built before members, so loaders() already has its client and clock here.
    std::shared_ptr<SearchRecipientViewModel> model = std::make_shared<SearchRecipientViewModel>(loaders());

    // Each entry stands for a different shape: a name in the address, a name in the beneficiary
    // lines, no account number at all, and an account number stored with spaces.
    static std::vector<Recipient> earlier() {
        auto muller = recipientOf("CH5604835012345678009", PaymentType::domestic);
        muller.beneficiaryAddress = Address("Hans Müller", std::nullopt, std::nullopt, "3600", "Thun", "CH", false);
        auto goff = recipientOf("FR7630006000011234567890189", PaymentType::international);
        goff.beneficiary = BeneficiaryAddress(std::string("Maison Le Goff"), std::nullopt, std::nullopt, std::nullopt);
        Recipient nameless;
        nameless.paymentType = PaymentType::domestic;
        nameless.beneficiary = BeneficiaryAddress(std::string("Zoë Meier"), std::nullopt, std::nullopt, std::nullopt);
        auto grouped = recipientOf("CH93 0076 2011", PaymentType::domestic);
        return {muller, goff, nameless, grouped};
    }
    void load() {
        model->loadRecipientsIfNeeded(SearchRecipientViewModel::recentRecipientsRequest());
        // The request has to be out before it can be answered, so the clock advances between the
        // two.
        settle();
        api->recipients.answer(RecipientsResponse{earlier()});
        settle();
    }
    // Waits out the pause after typing, then names each hit by its account number or, lacking one,
    // by its beneficiary name. No result yet and an empty result both come back as an empty list.
    std::vector<std::string> hits(const std::string& query) {
        model->searchQuery = query;
        wait(300);
        std::vector<std::string> names;
        for (const auto& r : model->searchedRecipients.get().value_or(std::vector<Recipient>{}))
            names.push_back(r.accountNumber.value_or(r.beneficiary ? r.beneficiary->name.value_or("") : ""));
        return names;
    }
};

TEST_F(SearchRecipients, LoadsOnceAndAgainOnlyWhileTheListIsEmpty) {
    load();
    ASSERT_EQ(api->recipientRequests.size(), 1u);
    const auto& sent = api->recipientRequests[0];
    EXPECT_EQ(sent.filterByPaymentType, (std::vector{PaymentType::domestic, PaymentType::orangePaymentSlip,
                                                     PaymentType::international}));
    EXPECT_FALSE(sent.query);
    EXPECT_EQ(model->recipients.get()->size(), 4u);
    model->loadRecipientsIfNeeded(SearchRecipientViewModel::recentRecipientsRequest());
    settle();
    EXPECT_EQ(api->recipientRequests.size(), 1u);

    // The second model shares the client, so its requests add to the first one's: one from before,
    // one that fails, one answered empty and one more make four.
    auto empty = std::make_shared<SearchRecipientViewModel>(loaders());
    empty->loadRecipientsIfNeeded(SearchRecipientViewModel::recentRecipientsRequest());
    settle();
    api->recipients.fail(apiError(500, "down"));
    settle();
    EXPECT_TRUE(empty->showRecipientsError.get());
    empty->loadRecipientsIfNeeded(SearchRecipientViewModel::recentRecipientsRequest());
    settle();
    api->recipients.answer(RecipientsResponse{});
    settle();
    EXPECT_FALSE(empty->showRecipientsError.get());
    empty->loadRecipientsIfNeeded(SearchRecipientViewModel::recentRecipientsRequest());
    settle();
    EXPECT_EQ(api->recipientRequests.size(), 4u) << "an empty answer counts as no list";
}

TEST_F(SearchRecipients, SearchesInMemoryIgnoringCaseButNotAccents) {
    load();
    // Case is folded but accents count, so "Muller" misses "Müller", while an umlaut written as u
    // plus a combining mark is the same letter. Spaces inside an account number are ignored on
    // both sides, yet a query of nothing but spaces finds nothing.
    const struct {
        std::string query;
        std::vector<std::string> found;
    } cases[] = {
        {"müller", {"CH5604835012345678009"}},
        {"MÜLLER", {"CH5604835012345678009"}},
        {"Muller", {}},
        {"u\xCC\x88ller", {"CH5604835012345678009"}}, // decomposed ü
        {"le goff", {"FR7630006000011234567890189"}},
        {"zoë", {"Zoë Meier"}},
        {"CH93 0076", {"CH93 0076 2011"}},
        {"0483", {"CH5604835012345678009"}},
        // The field groups a typed IBAN; the back-end keeps it in one piece, or the other way round.
        {"CH56 0483 5012 3456 7800 9", {"CH5604835012345678009"}},
        {"ch56 0483 5", {"CH5604835012345678009"}},
        {"CH5604835012345678009", {"CH5604835012345678009"}},
        {"CH9300762011", {"CH93 0076 2011"}},
        {"FR76 3000 6000 0112 3456 7890 189", {"FR7630006000011234567890189"}},
        {"   ", {}},
        {"xyz", {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(hits(c.query), c.found) << c.query;
    EXPECT_TRUE(api->recipientRequests.size() == 1u) << "typing sends nothing";

    // Called for its effect: it leaves one hit behind, and the two letters that follow are too few
    // to start a new search.
    hits("Mei");
    EXPECT_EQ(hits("Me").size(), 1u) << "a short query keeps the hits of the longer one";
}

TEST_F(SearchRecipients, AQueryTypedBeforeTheListArrivesIsSearchedAtItsNextChange) {
    model->loadRecipientsIfNeeded(SearchRecipientViewModel::recentRecipientsRequest());
    settle();
    model->searchQuery = "Maison";
    wait(300);
    api->recipients.answer(RecipientsResponse{earlier()});
    settle();
    // Empty here means that no search has produced a result, which differs from a search without
    // hits.
    EXPECT_FALSE(model->searchedRecipients.get());
    EXPECT_EQ(hits("Maison L").size(), 1u);
}

TEST_F(SearchRecipients, IbanLikeInputIsRecognised) {
    // Two letters and a digit are enough, whatever the case or spacing. CH and LI count as
    // domestic, other letter pairs as international, and "CH" alone is neither.
    const struct {
        const char* query;
        bool domestic;
        bool international;
    } cases[] = {
        {"CH9", true, false}, {"ch9", true, false}, {"C H 9 3", true, false}, {"LI21", true, false},
        {"DE8", false, true}, {"fr76", false, true}, {"123", false, false},  {"Meier", false, false},
        {"CH", false, false}, {"C9H", false, false},
    };
    for (const auto& c : cases) {
        // No wait is needed, as these checks read the query itself and not the delayed search.
        model->searchQuery = std::string(c.query);
        EXPECT_EQ(model->isDomesticIbanInput(), c.domestic) << c.query;
        EXPECT_EQ(model->isInternationalIbanInput(), c.international) << c.query;
    }
}

TEST_F(SearchRecipients, TheFieldGroupsAnIbanFromTheKeyAfterItsCheckDigit) {
    std::string shown;
    std::vector<std::string> steps;
    for (char c : std::string("ch930")) {
        // Each key goes in at the end of the text as it stands after formatting. Positions are in
        // UTF-16 units, so the inserted space counts: after "CH93 0" the next key would go in at
        // 6.
        const auto at = static_cast<std::size_t>(utf16Length(shown));
        shown = model->formatSearchInput(shown, NSRange{at, 0}, std::string(1, c), false).text;
        steps.push_back(shown);
    }
    // Up to "ch9" the text stays as typed. The fourth character completes the check digits and
    // brings the capitals, and the fifth brings the first space.
    EXPECT_EQ(steps, (std::vector<std::string>{"c", "ch", "ch9", "CH93", "CH93 0"}));
    EXPECT_EQ(model->formatSearchInput("", NSRange{0, 0}, "de89370400440532013000", true).text,
              "DE89 3704 0044 0532 0130 00");
    EXPECT_EQ(model->formatSearchInput("Meie", NSRange{4, 0}, "r", false).text, "Meier");
    // A range the field cannot have is refused, not applied.
    EXPECT_EQ(model->formatSearchInput("ab", NSRange{5, 3}, "x", false).text, "ab");
}

TEST(SearchRecipientRows, AnEarlierRecipientIsNamedByItsLinesOrElseByItsAddress) {
    const auto recipient = [](std::optional<BeneficiaryAddress> lines, std::optional<std::string> addressName) {
        Recipient r;
        r.accountNumber = "CH9300762011623852957";
        r.beneficiary = std::move(lines);
        // An empty name still makes an address, unlike an absent one, which is how the last case
        // gets an address with nothing to show.
        if (addressName)
            r.beneficiaryAddress = Address(*addressName, "Seestrasse", "40", "3600", "Thun", "CH", false);
        return r;
    };
    // The beneficiary lines win over the address, but only if they hold a name. An empty address
    // name counts as none, so the row gets no name instead of a blank one.
    struct Case {
        const char* what;
        Recipient recipient;
        std::optional<std::string> name;
    } cases[] = {
        {"international lines", recipient(BeneficiaryAddress("Maison Le Goff", std::nullopt, std::nullopt, std::nullopt), std::nullopt), "Maison Le Goff"},
        {"lines before the address", recipient(BeneficiaryAddress("Lines", std::nullopt, std::nullopt, std::nullopt), "Address"), "Lines"},
        {"a domestic address alone", recipient(std::nullopt, "Immobilien Seeblick AG"), "Immobilien Seeblick AG"},
        {"nameless lines, named address", recipient(BeneficiaryAddress{}, "Elsbeth Zwahlen"), "Elsbeth Zwahlen"},
        {"no name at all", recipient(std::nullopt, ""), std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SearchRecipientView::RecipientItem::fromRecipient(c.recipient).name, c.name) << c.what;
}

} // namespace
} // namespace hvk
