// The submission of the change-address form: what a new change and a correction send, one
// submission at a time, and what each kind of answer leaves for the screen (the summary, a
// signature request, a rejected form, a general error).
#include "ChangeAddress/ChangeAddressTestSupport.h"
#include "net/URLError.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace hvk {
namespace {

using formtest::formApiError;
using formtest::FormFixture;
using formtest::germany;
using formtest::switzerland;

// Builds the announced address that the correction tests start from, valid from 2026-03-01 to
// 2027-03-01 in UTC. The fixture's clock stands at 2026-01-01, so the start still lies ahead. The
// fingerprint is left to the caller because its absence is one of the cases under test.
PostalAddress submissionFutureAddress(std::optional<std::string> fingerprint) {
    PostalAddress address{.id = "F 1", .addressType = "DOMICILE"};
    address.name = "Anna Muster";
    address.country = switzerland;
    address.zipCode = "3000";
    address.city = "Bern";
    address.street = "Bundesplatz";
    address.streetNumber = "3";
    address.fingerprint = std::move(fingerprint);
    address.validFrom = Date::fromTimeIntervalSince1970(1772323200);
    address.validTill = Date::fromTimeIntervalSince1970(1803859200);
    return address;
}

// Entries built here differ in their fingerprint alone, so the fingerprint found in a request
// tells which entry it was taken from.
DigitalAddress submissionDigital(std::optional<std::string> fingerprint) {
    return DigitalAddress{
        .addressTypeId = "E1", .description = "E-Mail", .fingerprint = std::move(fingerprint)};
}

TEST(ChangeAddressSubmissionTest, ANewChangeSendsTheFormAsItStands) {
    FormFixture form;
    auto& model = *form.model;
    // Picks town and street from the suggestions; the verified flag checked below depends on that.
    form.fillZurich();
    ASSERT_FALSE(model.isChangeButtonDisabled());
    model.submit();
    form.settle();
    // This has to be an ASSERT: with no recorded call, arguments[0] below would read past the end
    // of an empty vector.
    ASSERT_EQ(form.backend->create.count(), 1u);
    // The binding refers into the recorder's vector. A further create call on this form could move
    // the elements, so the checks come before any other submission.
    const auto& [request, streetVerified] = form.backend->create.arguments[0];
    EXPECT_TRUE(streetVerified);
    EXPECT_EQ(request.id, "A1");
    EXPECT_EQ(request.addressType, "DOMICILE");
    EXPECT_EQ(request.validFrom, model.validFromDate.value());
    EXPECT_FALSE(request.validTill);
    EXPECT_EQ(request.street, "Bahnhofstrasse");
    EXPECT_EQ(request.streetNumber, "1");
    EXPECT_EQ(request.postOfficeBox, "");
    EXPECT_FALSE(request.postOfficeBoxLabelKey);
    // The form holds the postcode as the text "8001", while the request carries it as the number
    // 8001.
    EXPECT_EQ(request.zipCode, 8001);
    EXPECT_EQ(request.city, "Zürich");
    EXPECT_EQ(request.countryIsoCode, "CH");
    EXPECT_EQ(request.countryDescription, "Schweiz");
    EXPECT_EQ(request.addressSupplement, "");

    FormFixture typed;
    // Passing false types "Bahnhofweg", which is not among the suggestions, and leaves
    // streetIsSelected untouched.
    typed.fillZurich(false);
    // Of the label, the request takes the key 7. The first form made no selection and therefore
    // sent no key.
    typed.model->postOfficeSelection = PostOfficeBoxLabels{7, "Postfach"};
    typed.model->submit();
    typed.settle();
    ASSERT_EQ(typed.backend->create.count(), 1u);
    EXPECT_FALSE(typed.backend->create.arguments[0].second) << "a street typed by hand is not verified";
    EXPECT_EQ(typed.backend->create.arguments[0].first.postOfficeBoxLabelKey, 7);

    FormFixture foreign;
    // With Germany selected the town comes from the free fields postcode and cityInput, so no city
    // suggestion has to be answered before the submission.
    foreign.model->selectedCountry = germany;
    foreign.model->postcode = "10115";
    foreign.model->cityInput = "Berlin";
    foreign.model->street = "Unter den Linden";
    foreign.model->streetNo = "77";
    foreign.model->submit();
    foreign.settle();
    ASSERT_EQ(foreign.backend->create.count(), 1u);
    EXPECT_EQ(foreign.backend->create.arguments[0].first.zipCode, 10115);
    EXPECT_EQ(foreign.backend->create.arguments[0].first.city, "Berlin");
    EXPECT_EQ(foreign.backend->streets.count(), 0u) << "a foreign country never searches streets";
}

TEST(ChangeAddressSubmissionTest, ACorrectionSendsTheAnnouncedAddressWithItsFingerprint) {
    // 2025-03-01, a year before the address's own validFrom, so the parameters checked below
    // cannot pass with the new start in place of the old one.
    const Date oldStart = Date::fromTimeIntervalSince1970(1740787200);
    struct Case {
        const char* what;
        std::optional<std::string> own;
        std::vector<DigitalAddress> digital;
        std::string fingerprint;
    };
    // The rows go down the order of preference: the address's own fingerprint wins over "FP-D",
    // then the first digital address is asked, and otherwise an empty string is sent. The second
    // digital address in row two shows that the first one counts.
    const std::vector<Case> cases{
        {"its own", "FP-F", {submissionDigital("FP-D")}, "FP-F"},
        {"the first digital address's",
         std::nullopt,
         {submissionDigital("FP-D"), submissionDigital("FP-2")},
         "FP-D"},
        {"first digital address without one", std::nullopt, {submissionDigital(std::nullopt)}, ""},
        {"none at all", std::nullopt, {}, ""},
    };
    for (const auto& c : cases) {
        // The constructor with three arguments puts the form into correction mode, and submit()
        // then goes to the update call instead of create.
        FormFixture form(submissionFutureAddress(c.own), c.digital, oldStart);
        form.model->submit();
        form.settle();
        ASSERT_EQ(form.backend->update.count(), 1u) << c.what;
        const auto& [request, parameters] = form.backend->update.arguments[0];
        EXPECT_EQ(request.fingerprint, c.fingerprint) << c.what;
        EXPECT_EQ(request.addressType, "DOMICILE");
        // Unlike a new change, which sends no end date, the correction keeps the end of the
        // announced address.
        EXPECT_EQ(request.validTill, submissionFutureAddress(c.own).validTill);
        EXPECT_EQ(request.zipCode, 3000);
        EXPECT_EQ(request.city, "Bern");
        // The digital addresses given to the form can lend their fingerprint, but they are not
        // sent along themselves.
        EXPECT_FALSE(request.digitalAddresses);
        // The stored address is named by its id "F 1", passed on with its space, and by the start
        // date it had before the correction.
        EXPECT_EQ(parameters, (UpdatePostalAddressParameters{"F 1", false, oldStart}));
        EXPECT_EQ(form.backend->create.count(), 0u);
    }

    // Without the old start date the correction is not sent. The loading flag must be down as
    // well, since no answer would come to clear it.
    FormFixture withoutDate(submissionFutureAddress("FP"), {}, std::nullopt);
    withoutDate.model->submit();
    withoutDate.settle();
    EXPECT_EQ(withoutDate.backend->update.count(), 0u);
    EXPECT_FALSE(withoutDate.model->isLoading.value());
}

TEST(ChangeAddressSubmissionTest, OneSubmissionRunsAtATimeAlsoForACorrection) {
    FormFixture form;
    form.fillZurich();
    form.model->submit();
    // settle() runs the request but does not answer it, so the submission stays pending and the
    // loading flag can be observed.
    form.settle();
    EXPECT_TRUE(form.model->isLoading.value());
    EXPECT_TRUE(form.model->isChangeButtonDisabled());
    form.model->submit();
    form.settle();
    EXPECT_EQ(form.backend->create.count(), 1u) << "a second tap sends nothing while the first runs";
    // Ends the first submission with a failure, because a success would lead on to the summary
    // instead of leaving the form ready to be sent again.
    form.backend->create.fail(Error(formApiError(500)));
    form.settle();
    EXPECT_FALSE(form.model->isLoading.value());
    EXPECT_FALSE(form.model->isChangeButtonDisabled());
    form.model->submit();
    form.settle();
    EXPECT_EQ(form.backend->create.count(), 2u) << "after the answer the form can be sent again";

    FormFixture correction(submissionFutureAddress("FP"), {}, Date());
    correction.model->submit();
    correction.settle();
    EXPECT_TRUE(correction.model->isLoading.value()) << "a correction shows that it is being sent";
    // The correction goes through another back-end call than the new change, so the guard against
    // a second tap is checked for it separately.
    correction.model->submit();
    correction.settle();
    EXPECT_EQ(correction.backend->update.count(), 1u);
    correction.backend->update.succeed({ProcessingState::processed, std::nullopt});
    correction.settle();
    EXPECT_FALSE(correction.model->isLoading.value());
}

TEST(ChangeAddressSubmissionTest, EachAnswerLeavesItsStateForTheScreen) {
    struct Case {
        const char* what;
        Error failure;
        // The three outcomes exclude each other: each row sets exactly one of them, and the loop
        // checks all three, so an answer that raised two states at once would fail.
        bool signing, rejected, general;
    };
    // Status and code together decide about the signature: 428 with "SIGNATURE_REQUIRED" asks for
    // it, while 428 with "OTHER" ends as a general error. Of the remaining rows, 400 alone counts
    // as a rejected form.
    const std::vector<Case> cases{
        {"signature", Error(formApiError(428, "SIGNATURE_REQUIRED")), true, false, false},
        {"428 of another code", Error(formApiError(428, "OTHER")), false, false, true},
        {"rejected form", Error(formApiError(400)), false, true, false},
        {"server error", Error(formApiError(502)), false, false, true},
        {"conflict", Error(formApiError(409)), false, false, true},
        {"not found", Error(formApiError(404)), false, false, true},
        {"time-out", Error(APIError::timeout()), false, false, true},
        {"no connection", Error(URLError{URLError::Code::notConnectedToInternet, "https://bank.example"}),
         false, false, true},
    };
    for (const auto& c : cases) {
        // A new form for each row keeps the state left by one failure from reaching the next.
        FormFixture form;
        form.fillZurich();
        form.model->submit();
        form.settle();
        form.backend->create.fail(c.failure);
        form.settle();
        const auto& model = *form.model;
        EXPECT_EQ(model.signingRequired.value(), c.signing) << c.what;
        EXPECT_EQ(model.changeAddressError.value().has_value(), c.rejected) << c.what;
        EXPECT_EQ(model.error.value().has_value(), c.general) << c.what;
        EXPECT_FALSE(model.showAddressSummary.value()) << c.what;
        EXPECT_FALSE(model.isLoading.value()) << c.what;
        if (c.signing) {
            // An ASSERT inside the loop leaves the whole test, so a missing address here also
            // skips the remaining rows and the two success cases.
            ASSERT_TRUE(model.nextAddress.value());
            // The address shown after signing is put together from two sources: town, street,
            // number and country come from the form, while id, last name and fingerprint come from
            // the current address.
            const auto& next = *model.nextAddress.value();
            EXPECT_EQ(next.zipCode, "8001");
            EXPECT_EQ(next.city, "Zürich");
            EXPECT_EQ(next.street, "Bahnhofstrasse");
            EXPECT_EQ(next.streetNumber, "1");
            EXPECT_EQ(next.country, switzerland);
            EXPECT_EQ(next.id, "A1");
            EXPECT_EQ(next.lastName, "Muster");
            EXPECT_EQ(next.fingerprint, "FP-CURRENT");
            EXPECT_EQ(next.validFrom, model.validFromDate.value());
            EXPECT_FALSE(next.validTill);
        }
    }

    FormFixture created;
    created.fillZurich();
    created.model->submit();
    created.settle();
    // An answer without an address still opens the summary, and nextAddress stays empty instead of
    // being filled from the form.
    created.backend->create.succeed({ProcessingState::processed, std::nullopt});
    created.settle();
    EXPECT_TRUE(created.model->showAddressSummary.value());
    EXPECT_FALSE(created.model->nextAddress.value());

    FormFixture corrected(submissionFutureAddress("FP"), {}, Date());
    corrected.model->submit();
    corrected.settle();
    PostalAddressWithDigitalAddresses stored{.id = "F 1", .addressType = "DOMICILE"};
    stored.city = "Bern";
    stored.digitalAddresses = {std::nullopt};
    // The state differs from the one above and the answer carries an address, which the model must
    // hand on as nextAddress.
    corrected.backend->update.succeed({ProcessingState::mail, stored});
    corrected.settle();
    EXPECT_TRUE(corrected.model->showAddressSummary.value());
    ASSERT_TRUE(corrected.model->nextAddress.value());
    EXPECT_EQ(corrected.model->nextAddress.value()->city, "Bern");
    // The test does not set sanityValue on the stored address, yet the address for the summary has
    // to be marked as complete.
    EXPECT_EQ(corrected.model->nextAddress.value()->sanityValue, AddressSanityValue::dataComplete);
}

} // namespace
} // namespace hvk
