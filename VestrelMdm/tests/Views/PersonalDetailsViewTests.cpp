// The personal details screen and the contact details change as a customer meets them: the
// sections and their rows, the error rows with their retry, the change entries only when the
// contract allows changes, the ways into the change screens through the module's routes, and the
// contact form's warnings, signing, summary and closing of the flow.
#include "VestrelCore/L10n/L10n.h"
#include "VestrelCore/UI/GeneralButton.h"
#include "VestrelCore/UI/MainQueueScheduler.h"
#include "VestrelMdm/Views/ChangeContactDetailsView.h"
#include "VestrelMdm/Views/PersonalDetailsView.h"
#include "Views/FormScreenTestSupport.h"
#include "net/URLError.h"

#include <gtest/gtest.h>

namespace hvk {
namespace {

using mdmscreenstest::fieldIn;
using mdmscreenstest::ScopedRoutes;
using mdmscreenstest::screensRefusal;
using mdmscreenstest::SigningStandIn;
using Type = DigitalAddress::AddressType;

// The description depends on the type alone: mail gives "E-Mail", anything else "Mobile", whatever
// the type id says.
DigitalAddress screenEntry(std::string typeId, Type type, std::string value) {
    return DigitalAddress{.addressTypeId = std::move(typeId),
                          .description = type == Type::mail ? "E-Mail" : "Mobile",
                          .type = type,
                          .value = std::move(value)};
}

// The type ids return in accessibility identifiers such as
// "mdm_personal_details_digital_PHONE_MOBILE", so changing one here breaks the lookups in the
// tests.
std::vector<DigitalAddress> screenDigital() {
    return {screenEntry("EMAIL_PRIVATE", Type::mail, "anna@example.ch"),
            screenEntry("PHONE_MOBILE", Type::phone, "+41 79 123 45 67")};
}

// Mounts the personal details as the root of a navigation stack, with the module's own routes
// registered so that the change entries can open their screens. The signing route is left out,
// because these tests open and close the forms without sending anything. The host is declared last
// and so destroyed before everything it uses.
struct DetailsScreen {
    mdmscreenstest::ScreensFixture fixture;
    ScopedRoutes<MasterDataMutationModule> mdmRoutes;
    std::shared_ptr<PersonalDetailsViewModel> model;
    std::unique_ptr<TestHost> host;

    DetailsScreen() {
        PersonalDetailsViewModel::Services services;
        services.mdmApi = [b = fixture.backend] {
            return std::make_shared<mdmscreenstest::FakeScreensMdmApi>(b);
        };
        services.profileApi = [b = fixture.backend] {
            return std::make_shared<mdmscreenstest::FakeScreensProfileApi>(b);
        };
        services.scheduler = fixture.scheduler;
        model = std::make_shared<PersonalDetailsViewModel>(services);
        auto made = model;
        host = std::make_unique<TestHost>(NavigationStack(AnyView(PersonalDetailsView{[made] {
                                              return made;
                                          }})).environmentObject(AppCore::sharedPointer()));
        settle();
    }
    void settle() {
        for (int i = 0; i < 4; ++i) {
            fixture.scheduler->advance();
            host->runUntilIdle();
        }
    }
    // Finds a postal addresses call by its argument, true for the announced addresses and false
    // for the current one; `arguments` and `answers` share their index. The search runs from the
    // newest call back, so after a reload or retry the latest one is answered. The loop tests
    // before it decrements: with two calls the body sees 1 and then 0, and with none it never
    // runs, so the unsigned index cannot wrap into an access.
    PassthroughSubject<PostalAddressesResponse, Error>& postal(bool future) {
        auto& call = fixture.backend->postal;
        for (std::size_t i = call.arguments.size(); i-- > 0;)
            if (call.arguments[i] == future)
                return call.answers[i];
        // A call that was never made ends the test here, instead of another call being answered by
        // mistake.
        throw std::logic_error("no such call");
    }
    void answerPostal(bool future, PostalAddressesResponse response) {
        // The value has to go before the completion, since a finished subject delivers nothing
        // more.
        postal(future).send(std::move(response));
        postal(future).send(Completion<Error>::finished());
        settle();
    }
    void failPostal(bool future, const Error& error) {
        // The failure ends this call for good; showing data afterwards takes a new call, from a
        // reload or a retry.
        postal(future).send(Completion<Error>::failure(error));
        settle();
    }
    // Brings the screen to its fully loaded state. The `mdm` argument sets the one contract switch
    // that decides whether the change entries appear; the data is the same either way.
    void answerAll(bool mdm = true) {
        ContractResponse contract;
        contract.profileParameters.mdmFuncAvailable = mdm;
        fixture.backend->contract.succeed(contract);
        fixture.backend->digital.succeed({screenDigital()});
        settle();
        // Starts as a copy of the current address, so number, zip code and city carry over and the
        // row reads "Neugasse 12".
        auto future = mdmscreenstest::screensCurrentAddress();
        future.id = "ADR-2";
        future.street = "Neugasse";
        future.validFrom = Date::fromTimeIntervalSince1970(1780272000); // 2026-06-01
        answerPostal(true, {{future}});
        auto current = mdmscreenstest::screensCurrentAddress();
        // The smaller timestamp makes the current address valid before the announced one.
        current.validFrom = Date::fromTimeIntervalSince1970(1554076800);
        answerPostal(false, {{current}});
    }
    bool shows(const std::string& id) { return host->exists(byIdentifier(id)); }
    void tap(const std::string& id) {
        host->find(byIdentifier(id)).interactiveAncestor().tap();
        settle();
    }
};

TEST(PersonalDetailsView, ShowsTheSectionsAndTheChangeEntriesTheContractAllows) {
    DetailsScreen screen;
    screen.answerAll();
    EXPECT_EQ(screen.host->findAll(byKind(ElementKind::navigationBar)).back().text(),
              L10n::mdm_app_settings_personal_details_entry());
    EXPECT_TRUE(screen.host->find(byIdentifier("mdm_personal_details_name")).text().find("Anna Demo") !=
                std::string::npos);
    const auto current = screen.host->find(byIdentifier("mdm_personal_details_current_address")).text();
    // Street and town are looked for separately, so the layout between them may change; the
    // streamed text shows what was there when a check fails.
    EXPECT_NE(current.find("Seestrasse 12"), std::string::npos) << current;
    EXPECT_NE(current.find("8002 Zürich"), std::string::npos) << current;
    // The number at the end of the identifier is the position among the announced addresses, and
    // answerAll delivers just one.
    const auto future = screen.host->find(byIdentifier("mdm_personal_details_future_address_0")).text();
    EXPECT_NE(future.find("Neugasse 12"), std::string::npos) << future;
    // Looking only for the year leaves the date format open.
    EXPECT_NE(future.find("2026"), std::string::npos) << "the valid-from date: " << future;
    EXPECT_NE(screen.host->find(byIdentifier("mdm_personal_details_digital_PHONE_MOBILE"))
                  .text()
                  .find("+41 79 123 45 67"),
              std::string::npos);
    EXPECT_TRUE(screen.host->exists(byText(L10n::mdm_personal_details_contact_details_header())));
    EXPECT_TRUE(screen.shows("mdm_personal_details_change_address"));
    EXPECT_TRUE(screen.shows("mdm_personal_details_change_contact_details"));
}

TEST(PersonalDetailsView, WithoutTheContractsSwitchNothingCanBeChanged) {
    DetailsScreen screen;
    // Everything loads as usual and only the switch is off, so a missing entry cannot be blamed on
    // missing data.
    screen.answerAll(false);
    EXPECT_FALSE(screen.shows("mdm_personal_details_change_address"));
    EXPECT_FALSE(screen.shows("mdm_personal_details_change_contact_details"));
    EXPECT_TRUE(screen.shows("mdm_personal_details_future_address_0"));
    // The tap itself has to throw, which shows that the row takes no taps at that point. With the
    // switch on, the same tap opens the correction form.
    EXPECT_ANY_THROW(
        screen.host->find(byIdentifier("mdm_personal_details_future_address_0")).tap(Point{10, 10}))
        << "an announced address cannot be tapped";
    // Gives a wrongly triggered push time to appear; without it the next check could pass too
    // early.
    screen.settle();
    EXPECT_FALSE(screen.shows("mdm_change_address_form"));
}

TEST(PersonalDetailsView, AFailedSectionShowsItsErrorRowAndItsRetryLoadsAgain) {
    DetailsScreen screen;
    screen.answerAll();
    // Coming back reloads; this time the digital addresses and the announced ones fail.
    screen.model->reload();
    screen.settle();
    screen.fixture.backend->digital.fail(Error(screensRefusal(500)));
    // A default contract does not take the change entry away, as the end of the retry shows, so
    // its absence in between comes from the failed section.
    screen.fixture.backend->contract.succeed(ContractResponse{});
    screen.settle();
    // A URLError and not an APIError, so the other kind of failure is covered. The reload's call
    // for the current address stays unanswered.
    screen.failPostal(true, Error(URLError{URLError::Code::timedOut, "https://bank.example"}));
    EXPECT_TRUE(screen.shows("mdm_personal_details_digital_addresses_error"));
    EXPECT_TRUE(screen.shows("mdm_personal_details_future_addresses_error"))
        << "also for a transport failure";
    EXPECT_FALSE(screen.shows("mdm_personal_details_digital_PHONE_MOBILE"));
    EXPECT_FALSE(screen.shows("mdm_personal_details_change_contact_details"));
    EXPECT_FALSE(screen.host->exists(byText(L10n::mdm_personal_details_contact_details_header())));
    EXPECT_TRUE(screen.host->exists(byText(L10n::generic_data_loading_error_title())));

    // Counted just before the tap, because the first load and the reload have already added to the
    // total.
    const auto before = screen.fixture.backend->digital.count();
    // The contact details section comes after the announced addresses: its retry is the last.
    screen.host->findAll(byIdentifier("error_cell_retry")).back().tap();
    screen.settle();
    EXPECT_EQ(screen.fixture.backend->digital.count(), before + 1);
    // The error row goes as soon as the retry starts, before its answer is in.
    EXPECT_FALSE(screen.shows("mdm_personal_details_digital_addresses_error"));
    screen.fixture.backend->digital.succeed({screenDigital()});
    screen.settle();
    EXPECT_TRUE(screen.shows("mdm_personal_details_digital_PHONE_MOBILE"));
    EXPECT_TRUE(screen.shows("mdm_personal_details_change_contact_details"));

    // A failed current address hides the name with it.
    screen.model->retryCurrentAddress();
    screen.settle();
    // The newest call for the current address is the retry's, so the one the reload left open is
    // passed over.
    screen.failPostal(false, Error(screensRefusal(503)));
    EXPECT_TRUE(screen.shows("mdm_personal_details_current_address_error"));
    EXPECT_FALSE(screen.shows("mdm_personal_details_name"));
}

// Each form is opened by a tap and closed by clearing its flag on the model, which is all that the
// end of a change flow has to do to come back here.
TEST(PersonalDetailsView, TheEntriesOpenTheChangeScreensAndTheirFlagsCloseThem) {
    DetailsScreen screen;
    screen.answerAll();
    screen.tap("mdm_personal_details_change_contact_details");
    ASSERT_TRUE(screen.shows("mdm_contact_details_form"));
    EXPECT_TRUE(screen.model->activeChangeContactDetailsLink.value());
    // The loaded value in the field shows that the route carried this screen's data into the form.
    EXPECT_EQ(fieldIn(*screen.host, "mdm_contact_details_field_EMAIL_PRIVATE").value(), "anna@example.ch");
    screen.model->activeChangeContactDetailsLink = false;
    screen.settle();
    EXPECT_FALSE(screen.shows("mdm_contact_details_form"));

    // The address forms' own loads have no client here; the forms are opened and closed only.
    screen.tap("mdm_personal_details_change_address");
    ASSERT_TRUE(screen.shows("mdm_change_address_form"));
    EXPECT_TRUE(screen.model->activeChangeAddressLink.value());
    screen.model->activeChangeAddressLink = false;
    screen.settle();
    EXPECT_FALSE(screen.shows("mdm_change_address_form"));

    screen.host->find(byIdentifier("mdm_personal_details_future_address_0")).tap(Point{10, 10});
    screen.settle();
    ASSERT_TRUE(screen.shows("mdm_change_address_form")) << "the correction of the announced address";
    EXPECT_TRUE(screen.model->activeUpdateAddressLink.value());
    // Stops the test on a null address, which the next line would dereference.
    ASSERT_TRUE(screen.model->correctedAddress.value());
    EXPECT_EQ(screen.model->correctedAddress.value()->street, "Neugasse");
    screen.model->activeUpdateAddressLink = false;
    screen.settle();
    EXPECT_FALSE(screen.shows("mdm_change_address_form")) << "its summary's flag closes it";
}

// Guards the identity of the change entry: a row inserted above it must not give it a new id, or a
// tap already under way would miss it.
TEST(PersonalDetailsView, TheChangeEntryTappedAsTheFutureAddressesComeAboveItStillOpens) {
    DetailsScreen screen;
    ContractResponse contract;
    contract.profileParameters.mdmFuncAvailable = true;
    screen.fixture.backend->contract.succeed(contract);
    screen.fixture.backend->digital.succeed({screenDigital()});
    screen.settle();
    auto current = mdmscreenstest::screensCurrentAddress();
    current.validFrom = Date::fromTimeIntervalSince1970(1554076800);
    // Only the current address is answered, so the change entry is on screen while the announced
    // addresses are still loading.
    screen.answerPostal(false, {{current}});
    // This reference is kept and tapped after the list has changed. A fresh lookup before the tap
    // would succeed even if the id had changed, and the test would prove nothing.
    const auto entry = screen.host->find(byIdentifier("mdm_personal_details_change_address")).interactiveAncestor();
    const auto before = entry.id();

    // The announced address comes between the user's look and the tap.
    auto future = mdmscreenstest::screensCurrentAddress();
    future.id = "ADR-2";
    future.street = "Neugasse";
    future.validFrom = Date::fromTimeIntervalSince1970(1780272000); // 2026-06-01
    screen.answerPostal(true, {{future}});
    ASSERT_TRUE(screen.shows("mdm_personal_details_future_address_0"));
    EXPECT_EQ(screen.host->find(byIdentifier("mdm_personal_details_change_address")).interactiveAncestor().id(), before);
    entry.tap();
    screen.settle();
    EXPECT_TRUE(screen.shows("mdm_change_address_form"));
}

// Mounts the contact form already pushed over an "owner" text. Its model gets the address and the
// digital entries directly, so no loading has to be answered first; the digital update is the one
// call these tests answer. The signing route is registered because a change may have to be signed.
struct ContactScreen {
    mdmscreenstest::ScreensFixture fixture;
    ScopedRoutes<MasterDataMutationModule> mdmRoutes;
    ScopedRoutes<SigningStandIn> signingRoutes;
    std::shared_ptr<ChangeContactDetailsViewModel> model;
    bool flowOpen = true;
    std::unique_ptr<TestHost> host;

    ContactScreen() {
        SigningStandIn::opened().reset();
        ChangeContactDetailsViewModel::Services services;
        services.mdmApi = [b = fixture.backend] {
            return std::make_shared<mdmscreenstest::FakeScreensMdmApi>(b);
        };
        services.scheduler = fixture.scheduler;
        model = std::make_shared<ChangeContactDetailsViewModel>(mdmscreenstest::screensCurrentAddress(),
                                                                screenDigital(), services);
        // The binding works on the member through `this`, so the host must not outlive it; being
        // declared after the flag, the host is destroyed first.
        Binding<bool> link([this] { return flowOpen; }, [this](bool v) { flowOpen = v; });
        auto made = model;
        ChangeContactDetailsView form{.makeViewModel = [made] { return made; },
                                      .activeChangeContactDetailsLink = link};
        host = std::make_unique<TestHost>(
            NavigationStack(
                AnyView(Text("owner")).navigationDestination(link, [form] { return AnyView(form); }))
                .environmentObject(AppCore::sharedPointer())
                .environment<MainQueueSchedulerKey>(fixture.scheduler));
        settle();
    }
    void settle() {
        for (int i = 0; i < 4; ++i) {
            fixture.scheduler->advance();
            host->runUntilIdle();
        }
    }
    bool shows(const std::string& id) { return host->exists(byIdentifier(id)); }
    // Replaces the text in two steps, settling between them so that the form handles the empty
    // value first. The field is looked up again for the typing, since the update may have rebuilt
    // its row.
    void retype(const std::string& typeId, const std::string& text) {
        auto field = fieldIn(*host, "mdm_contact_details_field_" + typeId);
        field.clear();
        settle();
        fieldIn(*host, "mdm_contact_details_field_" + typeId).type(text);
        settle();
    }
    bool submitEnabled() { return host->find(byIdentifier("mdm_contact_details_submit")).isEnabled(); }
    // Leaves the request pending for the test to answer. The tap is settled first so that the
    // request goes out, and the interval then passes in virtual time, which lets a test submit
    // twice in a row.
    void submit() {
        host->find(byIdentifier("mdm_contact_details_submit")).interactiveAncestor().tap();
        settle();
        fixture.scheduler->advance(GeneralButton::firingInterval); // the button takes taps again
    }
};

TEST(ChangeContactDetailsView, BadInputIsNamedUnderItsFieldAndKeepsTheButtonOff) {
    ContactScreen screen;
    EXPECT_EQ(fieldIn(*screen.host, "mdm_contact_details_name").value(), "Anna Demo");
    // The name is shown for information and cannot be edited in this form.
    EXPECT_FALSE(fieldIn(*screen.host, "mdm_contact_details_name").isEnabled());
    EXPECT_FALSE(screen.submitEnabled()) << "nothing changed yet";

    // The attribute is null when a field sets no keyboard; turning that into an empty string makes
    // the comparison fail with a readable message instead of a null access.
    const auto keyboardOf = [&screen](const std::string& typeId) {
        const auto field = fieldIn(*screen.host, "mdm_contact_details_field_" + typeId);
        const auto* type = field.element().attribute("keyboardType");
        return type ? *type : std::string();
    };
    EXPECT_EQ(keyboardOf("EMAIL_PRIVATE"), "emailAddress");
    EXPECT_EQ(keyboardOf("PHONE_MOBILE"), "decimalPad") << "the decimal pad, not the phone pad";

    // The input lacks the @ sign, which makes it invalid as a mail address.
    screen.retype("EMAIL_PRIVATE", "anna.example.ch");
    EXPECT_TRUE(screen.shows("mdm_contact_details_row_EMAIL_PRIVATE_invalid"));
    EXPECT_TRUE(screen.host->exists(byText(L10n::mdm_contact_details_email_error_message())));
    EXPECT_FALSE(screen.submitEnabled());
    // Back to the starting value, so from here on only the phone number can keep the button off.
    screen.retype("EMAIL_PRIVATE", "anna@example.ch");
    EXPECT_FALSE(screen.shows("mdm_contact_details_row_EMAIL_PRIVATE_invalid"));

    screen.retype("PHONE_MOBILE", "call me");
    EXPECT_TRUE(screen.host->exists(byText(L10n::mdm_contact_details_phone_error_message())));
    EXPECT_FALSE(screen.submitEnabled());
    // Digits only, but 40 of them, so it is the length and not the characters that makes this
    // number invalid.
    screen.retype("PHONE_MOBILE", std::string(40, '4'));
    EXPECT_TRUE(screen.shows("mdm_contact_details_row_PHONE_MOBILE_invalid"));
    EXPECT_FALSE(screen.submitEnabled());
    // Goes past the disabled button straight to the model, which has to refuse invalid input by
    // itself.
    screen.model->submit();
    screen.settle();
    EXPECT_EQ(screen.fixture.backend->digitalUpdate.count(), 0u) << "nothing is sent";
    // Valid and different from the starting number; the button needs both.
    screen.retype("PHONE_MOBILE", "+41 44 555 12 12");
    EXPECT_FALSE(screen.shows("mdm_contact_details_row_PHONE_MOBILE_invalid"));
    EXPECT_TRUE(screen.submitEnabled());
}

// Follows the whole path: the first send is refused with a demand for a signature, the signing
// opens, its success comes back through the route data, and the summary replaces the form.
TEST(ChangeContactDetailsView, ASignedChangeEndsInTheSummaryWhoseButtonClosesTheFlow) {
    ContactScreen screen;
    screen.retype("PHONE_MOBILE", "+41 44 555 12 12");
    screen.submit();
    ASSERT_EQ(screen.fixture.backend->digitalUpdate.count(), 1u);
    screen.fixture.backend->digitalUpdate.fail(Error(screensRefusal(428, "SIGNATURE_REQUIRED")));
    screen.settle();
    ASSERT_TRUE(screen.shows("signing_stand_in"));
    auto signing = *SigningStandIn::opened();
    EXPECT_EQ(signing.signingUseCase, TransactionSigningUseCase::mdm);
    EXPECT_TRUE(signing.signingStarted.get());
    // The result is set before the signing ends, so that it already stands when signingStarted
    // turns false and the form carries on.
    signing.signingValidated.set(true);
    signing.signingStarted.set(false);
    screen.settle();
    EXPECT_FALSE(screen.shows("signing_stand_in"));
    ASSERT_TRUE(screen.shows("mdm_contact_details_summary"));
    EXPECT_NE(screen.host->find(byIdentifier("mdm_contact_details_summary_row_PHONE_MOBILE"))
                  .text()
                  .find("+41 44 555 12 12"),
              std::string::npos);
    // A validated signing completes the change that was already sent, so the form must not repeat
    // the request.
    EXPECT_EQ(screen.fixture.backend->digitalUpdate.count(), 1u) << "not sent again";
    screen.host->find(byIdentifier("mdm_contact_details_summary_ok")).interactiveAncestor().tap();
    screen.settle();
    // The summary's button closes the flow through the owner's flag, and that takes the form
    // beneath the summary away as well.
    EXPECT_FALSE(screen.flowOpen);
    EXPECT_FALSE(screen.shows("mdm_contact_details_summary"));
    EXPECT_FALSE(screen.shows("mdm_contact_details_form"));
}

// The rejection banner pushes the button down, and the button has to keep its id through that, or
// the second tap would go nowhere.
TEST(ChangeContactDetailsView, TheButtonTappedAsTheRejectionComesAboveItStillSends) {
    ContactScreen screen;
    screen.retype("EMAIL_PRIVATE", "new@example.ch");
    const auto button = screen.host->find(byIdentifier("mdm_contact_details_submit")).interactiveAncestor();
    const auto before = button.id();
    // Tapped through the kept reference; the submit() helper looks the button up anew and would
    // hide a changed id.
    button.tap();
    screen.settle();
    ASSERT_EQ(screen.fixture.backend->digitalUpdate.count(), 1u);

    // The refusal of the first send comes as the button is tapped again.
    screen.fixture.backend->digitalUpdate.fail(
        Error(screensRefusal(400, std::nullopt, "The address is refused")));
    screen.settle();
    screen.fixture.scheduler->advance(GeneralButton::firingInterval); // the first press's lockout is over
    ASSERT_TRUE(screen.shows("mdm_contact_details_rejection"));
    EXPECT_EQ(screen.host->find(byIdentifier("mdm_contact_details_submit")).interactiveAncestor().id(),
              before);
    button.tap();
    screen.settle();
    // Two sends in all: the refused one and the one from the second tap.
    EXPECT_EQ(screen.fixture.backend->digitalUpdate.count(), 2u);
}

// Three failures take three ways: 400 with a title shows a banner on the form, 404 the general
// error screen and 500 the server error screen.
TEST(ChangeContactDetailsView, ARejectionShowsItsBannerAndOtherFailuresTheGeneralError) {
    ContactScreen screen;
    screen.retype("EMAIL_PRIVATE", "new@example.ch");
    screen.submit();
    screen.fixture.backend->digitalUpdate.fail(
        Error(screensRefusal(400, std::nullopt, "The address is refused")));
    screen.settle();
    ASSERT_TRUE(screen.shows("mdm_contact_details_rejection"));
    EXPECT_TRUE(screen.host->exists(byTextContaining("The address is refused")));
    EXPECT_TRUE(screen.shows("mdm_contact_details_form")) << "the form stays editable";

    // Sends the same input again, which shows that a rejection does not lock the button until
    // something is edited.
    screen.submit();
    screen.fixture.backend->digitalUpdate.fail(Error(screensRefusal(404)));
    screen.settle();
    ASSERT_TRUE(screen.shows("network_fallback_general")) << "a 404 is not swallowed";
    // The form has to be back before the last submit, because the error screen has taken its
    // place.
    screen.host->find(byText(L10n::offline_error_retry_button_text())).interactiveAncestor().tap();
    screen.settle();
    EXPECT_FALSE(screen.shows("network_fallback_general"));
    EXPECT_EQ(fieldIn(*screen.host, "mdm_contact_details_field_EMAIL_PRIVATE").value(), "new@example.ch")
        << "back on the form with the input kept";

    screen.submit();
    screen.fixture.backend->digitalUpdate.fail(Error(screensRefusal(500)));
    screen.settle();
    EXPECT_TRUE(screen.shows("network_fallback_server_error"));
}

} // namespace
} // namespace hvk
