// The contact details change: the rule each value is judged by, when the change button is free,
// what a save sends, and what each kind of answer leaves for the form (the summary, the signing,
// the rejection banner, the general error), without a second send after a signature.
#include "ChangeAddress/ChangeAddressTestSupport.h"
#include "VestrelMdm/ContactDetails/ChangeContactDetailsViewModel.h"
#include "net/URLError.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace hvk {
namespace {

using formtest::formApiError;
using formtest::FormBackend;
using Type = DigitalAddress::AddressType;

// The id depends on the type alone, so both phone entries of the list share "ID-P" and can be told
// apart by their addressTypeId.
DigitalAddress contactEntry(std::string typeId, Type type, std::optional<std::string> value) {
    return DigitalAddress{.addressTypeId = std::move(typeId),
                          .id = "ID-" + std::string(type == Type::mail ? "M" : "P"),
                          .description = type == Type::mail ? "E-Mail" : "Mobile",
                          .type = type,
                          .fingerprint = "FP",
                          .value = std::move(value)};
}

// The tests address these entries by position: 0 is the e-mail, 1 the mobile number and 2 a phone
// entry without a value.
std::vector<DigitalAddress> contactList() {
    return {contactEntry("EMAIL_PRIVATE", Type::mail, "anna@example.ch"),
            contactEntry("PHONE_MOBILE", Type::phone, "+41 79 123 45 67"),
            contactEntry("PHONE_HOME", Type::phone, std::nullopt)};
}

// Runs the contact details model over the same fake back-end as the address form. There are no
// loads to answer first, because the list and the current address are handed to the constructor.
struct ContactFixture {
    std::shared_ptr<FormBackend> backend = std::make_shared<FormBackend>();
    std::shared_ptr<TestScheduler> scheduler = std::make_shared<TestScheduler>();
    std::unique_ptr<ChangeContactDetailsViewModel> model;

    explicit ContactFixture(std::vector<DigitalAddress> list = contactList(),
                            std::optional<PostalAddress> current = formtest::formCurrentAddress()) {
        // Sets the process-wide login state before the model is built, as the address form's
        // fixture does.
        AppCore::shared().authenticationState = AuthState(AuthState::loggedIn{true});
        ChangeContactDetailsViewModel::Services services;
        services.mdmApi = [b = backend] { return std::make_shared<formtest::FakeFormMdmApi>(b); };
        services.scheduler = scheduler;
        model =
            std::make_unique<ChangeContactDetailsViewModel>(std::move(current), std::move(list), services);
        scheduler->advance();
    }
    // Looks into the model's present list on each call, so it shows edits and also a list replaced
    // by an answer. at() throws for an index beyond the end.
    const DigitalAddress& entry(std::size_t index) const { return model->digitalAddresses.value().at(index); }
    void edit(std::size_t index, const std::string& value) {
        model->updateDigitalAddress(entry(index), value);
    }
    // Sends the request and leaves it unanswered. A test then answers through the back-end and
    // advances the scheduler once more.
    void submit() {
        model->submit();
        scheduler->advance();
    }
};

TEST(ChangeContactDetailsViewModelTest, ValuesAreJudgedByTheirTypesRule) {
    // Calls the rule directly, without a model. An empty value is valid for both types, since
    // clearing an entry is allowed.
    struct Case {
        Type type;
        std::string value;
        bool valid;
    };
    // The rows mark the limits of each rule. Spaces are fine inside a phone number, but a tab is
    // not, and 40 digits are too many. In the e-mail rows "\x07" ends before the "m", which is no
    // hex digit, so the text holds one control character.
    for (const auto& c : std::vector<Case>{
             {Type::mail, "", true},
             {Type::mail, "anna.muster@example.ch", true},
             {Type::mail, "anna+bank@example.ch", true},
             {Type::mail, "abc", false},
             {Type::mail, "anna.example.ch", false},
             {Type::mail, "a@b.c", false}, // five characters: too short even in an e-mail form
             {Type::mail, "anna@exa\x07mple.ch", false},
             {Type::mail, "anna@example.ch\n", false},
             {Type::mail, "anna@example.ch other@example.ch", false},
             {Type::phone, "", true},
             {Type::phone, "+41 79 123 45 67", true},
             {Type::phone, "079 123 45 67", true},
             {Type::phone, "+41441234567", true},
             {Type::phone, "12345", false},
             {Type::phone, "phone number", false},
             {Type::phone, std::string(40, '7'), false},
             {Type::phone, "+41 79 123\t45 67", false},
         })
        EXPECT_EQ(isValidDigitalAddressValue(c.type, c.value), c.valid)
            << (c.type == Type::mail ? "mail " : "phone ") << c.value;
}

TEST(ChangeContactDetailsViewModelTest, TheButtonWaitsForAChangeAndStaysOffWhileAnEditIsInvalid) {
    ContactFixture f;
    EXPECT_TRUE(f.model->isChangeButtonDisabled()) << "untouched";
    EXPECT_TRUE(f.model->hasName());

    f.edit(0, "anna@example.chx");
    EXPECT_FALSE(f.model->isChangeButtonDisabled());
    // The button follows the fact that something was edited, not a comparison with the values the
    // form started with.
    f.edit(0, "anna@example.ch");
    EXPECT_FALSE(f.model->isChangeButtonDisabled()) << "back to the old value leaves it on";

    f.edit(1, "abc");
    // The entry is fetched again after the edit, so the check sees the new text and not the one
    // before it.
    EXPECT_TRUE(f.model->isInvalid(f.entry(1)));
    EXPECT_TRUE(f.model->isChangeButtonDisabled());
    EXPECT_EQ(f.entry(1).value, "abc") << "the text is kept as typed";
    f.edit(1, "");
    EXPECT_FALSE(f.model->isInvalid(f.entry(1))) << "empty is valid";
    // Clearing the bad entry is enough to free the button, because the e-mail edited earlier is
    // valid.
    EXPECT_FALSE(f.model->isChangeButtonDisabled());

    // An unknown entry changes nothing.
    f.model->updateDigitalAddress(contactEntry("NOPE", Type::mail, std::nullopt), "x");
    // Size and button are both checked: the unknown entry must not be appended, and its value "x",
    // which is no e-mail address, must not block the form.
    EXPECT_EQ(f.model->digitalAddresses.value().size(), 3u);
    EXPECT_FALSE(f.model->isChangeButtonDisabled());

    // With neither entries nor a current address there is no source for a name.
    ContactFixture nameless({}, std::nullopt);
    EXPECT_FALSE(nameless.model->hasName());
}

TEST(ChangeContactDetailsViewModelTest, TwoEntriesWithOneKeyEditTheFirst) {
    auto list = contactList();
    // Takes position 3 and shares type id, type and id with entry 0; the value is the only
    // difference.
    list.push_back(contactEntry("EMAIL_PRIVATE", Type::mail, "second@example.ch"));
    ContactFixture f(list);
    // Entries are looked up by key, so handing over entry 3 changes entry 0, the first match, and
    // leaves entry 3 as it was.
    f.model->updateDigitalAddress(f.entry(3), "new@example.ch");
    EXPECT_EQ(f.entry(0).value, "new@example.ch");
    EXPECT_EQ(f.entry(3).value, "second@example.ch");
}

TEST(ChangeContactDetailsViewModelTest, InvalidInputIsNeverSent) {
    ContactFixture f;
    // Submits directly, without asking for the button's state, so the model itself has to refuse.
    f.submit();
    EXPECT_EQ(f.backend->digitalUpdate.count(), 0u) << "nothing changed yet";
    f.edit(0, "no at sign");
    f.submit();
    // Repairs the e-mail before breaking the phone number, so the third attempt is held back by
    // the phone entry alone.
    f.edit(0, "anna@example.ch");
    f.edit(1, std::string(40, '1'));
    f.submit();
    EXPECT_EQ(f.backend->digitalUpdate.count(), 0u);
}

TEST(ChangeContactDetailsViewModelTest, AnAcceptedSaveSendsTheWholeListAndConfirmsTheAnswer) {
    ContactFixture f;
    f.edit(1, "+41 44 555 12 12");
    f.submit();
    // Guards the access to arguments[0] below, which needs a recorded call.
    ASSERT_EQ(f.backend->digitalUpdate.count(), 1u);
    EXPECT_TRUE(f.model->isLoading.value());
    // A reference into the recorder, valid while no further save is sent.
    const auto& sent = f.backend->digitalUpdate.arguments[0].addresses;
    ASSERT_EQ(sent.size(), 3u) << "unchanged entries go too";
    EXPECT_EQ(sent[0].value, "anna@example.ch");
    EXPECT_EQ(sent[1].value, "+41 44 555 12 12");
    EXPECT_EQ(sent[1].fingerprint, "FP") << "the records go back as they came";
    // An entry without a value goes out without one and is not turned into an empty string.
    EXPECT_FALSE(sent[2].value);

    DigitalAddressesUpdateResponse answer{{contactEntry("EMAIL_PRIVATE", Type::mail, "kept@example.ch")},
                                          ProcessingState::processed};
    f.backend->digitalUpdate.succeed(answer);
    f.scheduler->advance();
    EXPECT_FALSE(f.model->isLoading.value());
    EXPECT_TRUE(f.model->showDigitalAddressesUpdateConfirmation.value());
    // Has to hold before entry(0) is read, as at() would throw on an empty list.
    ASSERT_EQ(f.model->digitalAddresses.value().size(), 1u) << "the summary lists the answer";
    EXPECT_EQ(f.entry(0).value, "kept@example.ch");
    EXPECT_FALSE(f.model->error.value());
}

TEST(ChangeContactDetailsViewModelTest, ASignatureRequestAsksForTheSignatureAndNothingIsSentAgain) {
    ContactFixture f;
    f.edit(1, "+41 44 555 12 12");
    f.submit();
    // Status and code are both needed here; the same status without the code is among the general
    // failures in the next test.
    f.backend->digitalUpdate.fail(Error(formApiError(428, "SIGNATURE_REQUIRED")));
    f.scheduler->advance();
    EXPECT_TRUE(f.model->signingRequired.value());
    EXPECT_FALSE(f.model->isLoading.value());
    EXPECT_FALSE(f.model->error.value());
    EXPECT_FALSE(f.model->showDigitalAddressesUpdateConfirmation.value());

    // The signing screen validates through the binding to the confirmation flag.
    f.model->showDigitalAddressesUpdateConfirmation = true;
    // Gives a send started by the flag the chance to run, so that the count of 1 below is a real
    // result and not just a matter of timing.
    f.scheduler->advance();
    EXPECT_EQ(f.backend->digitalUpdate.count(), 1u) << "no second PUT after the signature";
    EXPECT_EQ(f.entry(1).value, "+41 44 555 12 12") << "the summary shows the values as entered";
}

TEST(ChangeContactDetailsViewModelTest, FailuresShowTheRejectionOrTheGeneralError) {
    struct Case {
        const char* what;
        Error failure;
        // One flag is enough for two states: the rejection must be present when it is true, and
        // the general error when it is false.
        bool rejected;
    };
    // Only the 400 row is a rejection. The 428 row has no code and so must not ask for a
    // signature.
    for (const auto& c : std::vector<Case>{
             {"400", Error(formApiError(400)), true},
             {"503", Error(formApiError(503)), false},
             {"time-out", Error(APIError::timeout()), false},
             {"404", Error(formApiError(404)), false},
             {"412", Error(formApiError(412)), false},
             {"428 without the code", Error(formApiError(428)), false},
             {"no connection",
              Error(URLError{URLError::Code::notConnectedToInternet, "https://bank.example"}), false},
         }) {
        ContactFixture f;
        // A valid edit is needed first, otherwise submit() would send nothing and there would be
        // no call to fail.
        f.edit(0, "new@example.ch");
        f.submit();
        f.backend->digitalUpdate.fail(c.failure);
        f.scheduler->advance();
        EXPECT_EQ(f.model->digitalAddressesUpdateError.value().has_value(), c.rejected) << c.what;
        // The negated flag also rules out that both messages appear for one failure.
        EXPECT_EQ(f.model->error.value().has_value(), !c.rejected) << c.what;
        EXPECT_FALSE(f.model->signingRequired.value()) << c.what;
        EXPECT_FALSE(f.model->isLoading.value()) << c.what;
        EXPECT_FALSE(f.model->showDigitalAddressesUpdateConfirmation.value()) << c.what;
        EXPECT_EQ(f.entry(0).value, "new@example.ch") << c.what << ": the form keeps the input";
        // The edit still counts as unsaved after a failure, so the same input can be sent without
        // being typed again.
        EXPECT_FALSE(f.model->isChangeButtonDisabled()) << c.what << ": it can be sent again";
    }
}

} // namespace
} // namespace hvk
