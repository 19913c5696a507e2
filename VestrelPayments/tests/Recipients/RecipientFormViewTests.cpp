// The recipient form as the screen shows it: which banners stand over it, when the use button
// takes a tap, and which field holds the keyboard as the form moves it on.
#include "Recipients/RecipientTestSupport.h"
#include "VestrelCore/App/NavigationModel.h"
#include "VestrelCore/Design/Typography.h"
#include "VestrelCore/Extensions/ViewModifiers.h"
#include "VestrelCore/L10n/L10n.h"
#include "VestrelPayments/Recipients/RecipientFormView.h"
#include "ui/TestHost.h"
#include "ui/Views.h"

#include <gtest/gtest.h>

namespace hvk {
namespace {

using namespace paymentstest;
using Tag = RecipientTextFieldTag;

class RecipientFormScreen : public ::testing::Test, public RecipientFixture {
protected:
    // A scheduler of the navigation model's own, apart from the fixture's clock that drives the
    // loaders; settle() does not advance it.
    std::shared_ptr<TestScheduler> ui = std::make_shared<TestScheduler>();
    std::shared_ptr<NavigationModel> navigation = std::make_shared<NavigationModel>(ui);

    // Pairs a Swiss IBAN with a domestic payment, a match that raises no IBAN banner, so a test
    // starts from an account that is in order and changes one thing.
    std::shared_ptr<RecipientFormViewModel> domesticForm() {
        return std::make_shared<RecipientFormViewModel>(std::string(swissIban), PaymentType::domestic,
                                                        loaders());
    }
    AnyView screen(const std::shared_ptr<RecipientFormViewModel>& model, bool readOnly = false) {
        return isReadOnly(NavigationStack(AnyView(RecipientFormView{model})), readOnly)
            .environmentObject(navigation);
    }
    // Works in rounds because a change can put work on the clock, whose result changes the screen,
    // which may ask for more work. Three rounds is a fixed limit, so a longer chain would stay
    // unfinished. This overload hides the fixture's settle() inside the class; answerCountries()
    // still calls the fixture's own.
    void settle(TestHost& host) {
        for (int i = 0; i < 3; ++i) {
            clock->advance();
            host.runUntilIdle();
        }
    }
    /// The text field inside the view of `id`.
    static ElementRef input(TestHost& host, const char* id) {
        // The identifier sits on a surrounding view, while focus and typing belong to the text
        // field within it. So the text fields on the screen are gone through, and the first one
        // inside that view is taken.
        const auto outer = host.find(byIdentifier(id));
        for (const auto& field : host.findAll(byKind(ElementKind::textField)))
            if (contains(outer.element(), &field.element()))
                return field;
        // ADD_FAILURE marks the test as failed but lets it run on, so the outer view is returned
        // to give the caller something to hold.
        ADD_FAILURE() << id << " has no text field";
        return outer;
    }
    /// Whether the field of `id` is the one the page is told to focus.
    static bool focused(TestHost& host, const char* id) {
        // A missing attribute counts as not focused, and so does any text other than "true".
        const auto* value = input(host, id).element().attribute("focused");
        return value && *value == "true";
    }
    // Searches depth first and compares addresses, not contents, because two empty fields could
    // look alike. An element contains itself, so an identifier set directly on a text field is
    // found too.
    static bool contains(const Element& element, const Element* wanted) {
        if (&element == wanted)
            return true;
        for (const auto& child : element.children)
            if (contains(child, wanted))
                return true;
        return false;
    }
};

TEST_F(RecipientFormScreen, TheUseButtonTakesATapOnlyForACompleteRecipient) {
    const auto model = domesticForm();
    TestHost host(screen(model));
    settle(host);
    // The form has to exist by now, since the answer goes to the address view model made last.
    answerCountries();
    settle(host);
    EXPECT_FALSE(host.find(byIdentifier("recipient_use_button")).isEnabled())
        << "no name, postcode, town or bank";

    auto& address = *model->recipientAddressViewModel.get();
    // This is a copy. Editing it changes nothing on the form until it is assigned back to
    // address.address as a whole.
    Address filled = address.address.get();
    filled.name = "Meier";
    filled.zipCode = "8001";
    filled.city = "Zuerich";
    address.address = filled;
    settle(host);
    EXPECT_FALSE(host.find(byIdentifier("recipient_use_button")).isEnabled()) << "the bank is not known yet";

    // The bank lines are set directly, without a lookup. The address is already complete, so they
    // are the last thing the button waits for.
    model->intermediaryBank = {"Berner Kantonalbank AG", "3011 Bern"};
    settle(host);
    EXPECT_TRUE(host.find(byIdentifier("recipient_use_button")).isEnabled());

    // Clears a single field of an otherwise complete recipient: the button has to follow the form
    // back down and not stay enabled once it has been.
    filled.city = "";
    address.address = filled;
    settle(host);
    EXPECT_FALSE(host.find(byIdentifier("recipient_use_button")).isEnabled()) << "the town emptied again";

    // A second form on the same clock and client. Here the button must be missing, not merely
    // disabled, hence exists() in place of isEnabled().
    const auto wizards = domesticForm();
    wizards->isUpdatingRecipient = true;
    TestHost fromWizard(screen(wizards));
    settle(fromWizard);
    EXPECT_FALSE(fromWizard.exists(byIdentifier("recipient_use_button")))
        << "the wizard's own recipient has none";
}

TEST_F(RecipientFormScreen, TheAccountNumberFieldOfTheSwiftModeIsAFieldOfItsOwn) {
    const auto model = std::make_shared<RecipientFormViewModel>(std::string(germanIban), PaymentType::international,
                                                                loaders());
    TestHost host(screen(model));
    settle(host);
    // Answers the bank lookup that the German IBAN set off when the form opened.
    api->subscribers.answer(SwiftSubscriberResponse{SwiftSubscriberData{{"Commerzbank", "Köln"}, "COBADEFFXXX", true}});
    settle(host);
    // Proves the bank lines were filled. Without this the later check that they are empty would
    // pass even if nothing had ever been looked up.
    ASSERT_EQ(model->intermediaryBank.get().size(), 2u);
    // Counted after the first lookup, so any further request shows up as a difference.
    const auto lookups = api->subscriberRequests.size();
    // The account field must hold the focus before the switch, as the test is about the keyboard
    // moving on to the field that replaces it.
    input(host, "recipient_account_field").focus();
    settle(host);
    input(host, "recipient_account_field").focus(false); // the tap on the mode button takes the focus
    host.find(byIdentifier("recipient_account_mode")).tap();
    settle(host);
    // The form has only asked for the focus here; the test then plays the page's part and gives it
    // to the field.
    ASSERT_TRUE(focused(host, "recipient_swift_account_field"));
    input(host, "recipient_swift_account_field").focus(); // the page follows the request
    settle(host);
    EXPECT_EQ(model->firstResponderIndex.get(), Tag::swiftAccountNumberField);
    EXPECT_TRUE(focused(host, "recipient_swift_account_field"));

    input(host, "recipient_swift_account_field").focus(false);
    settle(host);
    EXPECT_EQ(api->subscriberRequests.size(), lookups) << "leaving the account number looks up no IBAN";
    // Bank, BIC and SEPA flag came from the IBAN lookup, so they must not outlive the IBAN mode.
    EXPECT_TRUE(model->intermediaryBank.get().empty());
    EXPECT_EQ(model->bic.get(), "");
    EXPECT_FALSE(model->isBicPartOfSepaPayment.get());

    // Any text, as typed: no IBAN grouping.
    input(host, "recipient_swift_account_field").focus();
    EXPECT_TRUE(input(host, "recipient_swift_account_field").type("1"));
    settle(host);
    // The 22 characters of the IBAN were carried over into the new field, and the typed digit is
    // simply the 23rd, with no spaces put in.
    EXPECT_EQ(model->beneficiaryAccountViewModel.get()->accountNumber.get(), std::string(germanIban) + "1");
}

TEST_F(RecipientFormScreen, BannersStandWhileTheirCauseLastsAndTheReadOnlyFormHidesTheAddressWarning) {
    // The first three flags set up the form, the last two say which banners must show. Read-only
    // suppresses the address warning but not the converted address banner, which only changes its
    // message.
    const struct {
        const char* name;
        bool readOnly;
        bool countryInList;
        bool converted;
        bool invalidAddressBanner;
        bool convertedBanner;
    } cases[] = {
        {"editable, country known", false, true, false, false, false},
        {"editable, country not in the list", false, false, false, true, false},
        {"read-only, country not in the list", true, false, false, false, false},
        {"editable, converted address", false, true, true, false, true},
        {"read-only, converted address", true, true, true, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto model = domesticForm();
        TestHost host(screen(model, c.readOnly));
        settle(host);
        // A list holding just Germany leaves out the country of the Swiss form, which is what
        // raises the address warning.
        api->countries.answer(c.countryInList ? countries()
                                              : CountriesResponse{{{"CTY-DE", "DE", "Deutschland", true}}});
        settle(host);
        model->recipientAddressViewModel.get()->showUnstructuredAddressError = c.converted;
        settle(host);
        EXPECT_EQ(host.exists(byText(L10n::payment_wizard_invalid_recipient_address_title())),
                  c.invalidAddressBanner);
        EXPECT_EQ(host.exists(byText(L10n::payment_recipient_converted_address_needs_validation_title())),
                  c.convertedBanner);
        // The message is looked for only where the banner is due, and its wording depends on
        // whether the user can still edit the address.
        if (c.convertedBanner)
            EXPECT_EQ(
                host.exists(byTextContaining(
                    c.readOnly
                        ? L10n::payment_recipient_converted_address_needs_validation_read_only_message()
                        : L10n::payment_recipient_converted_address_needs_validation_editable_message())),
                true);
    }
}

TEST_F(RecipientFormScreen, TheIbanBannerNamesWhatIsWrongWithTheAccount) {
    // The title is the same for both mistakes and the description tells them apart by payment
    // kind. An empty description means there is none to look for.
    const struct {
        const char* name;
        std::string account;
        PaymentType kind;
        bool shown;
        std::string description;
    } cases[] = {
        {"a complete Swiss IBAN", swissIban, PaymentType::domestic, false, ""},
        {"a German IBAN for a domestic payment", germanIban, PaymentType::domestic, true,
         L10n::payment_recipient_domestic_iban_not_valid()},
        {"a Swiss IBAN for an international payment", swissIban, PaymentType::international, true,
         L10n::payment_recipient_international_iban_not_valid()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto model = std::make_shared<RecipientFormViewModel>(c.account, c.kind, loaders());
        TestHost host(screen(model));
        // No request is answered in this test: the banner must follow from the account and the
        // payment kind alone.
        settle(host);
        EXPECT_EQ(host.exists(byText(L10n::payment_recipient_iban_not_valid())), c.shown);
        if (!c.description.empty())
            EXPECT_TRUE(host.exists(byText(c.description)));
    }
}

TEST_F(RecipientFormScreen, TheCreditorReferenceBannerCountsCharactersAsTheFormDoes) {
    // The limit is 25 characters, not bytes. "RF", 22 ones and "Ü" make 25 characters but 26 bytes
    // in UTF-8, and must pass; one more digit makes 26 characters and fails. The last case has
    // just 16 characters and fails for its prefix.
    const struct {
        const char* name;
        std::string reference;
        bool shown;
    } cases[] = {
        {"no reference", "", false},
        {"25 characters", "RF" + std::string(23, '1'), false},
        {"26 characters", "RF" + std::string(24, '1'), true},
        {"25 characters, one of them an umlaut", "RF" + std::string(22, '1') + "Ü", false},
        {"26 characters, one of them an umlaut", "RF" + std::string(23, '1') + "Ü", true},
        {"no RF at the start", "XY18539007547034", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto model = domesticForm();
        // Set before the screen is built, so the banner has to appear for a reference that was
        // already there, not just for one being edited.
        model->beneficiaryAccountViewModel.peek()->reference = c.reference;
        TestHost host(screen(model));
        settle(host);
        EXPECT_EQ(host.exists(byText(L10n::payment_recipient_creditor_ref_not_valid())), c.shown);
        // The account is a valid Swiss IBAN for a domestic form, so the reference alone can turn
        // this result.
        EXPECT_EQ(!model->isAccountAndReferenceValid(), c.shown)
            << "the banner and the form judge the reference alike";
    }
}

TEST_F(RecipientFormScreen, TheCountryRowNamesItsLabelSmallAndTheCountryInBodySize) {
    const auto model = domesticForm();
    TestHost host(screen(model));
    settle(host);
    answerCountries();
    settle(host);
    const auto label = host.find(byText(L10n::payment_recipient_country()));
    // The font is optional; ASSERT ends the test here before an empty one is dereferenced below.
    ASSERT_TRUE(label.element().font);
    EXPECT_DOUBLE_EQ(label.element().font->size, Typography::bodyRegularXS().size * 0.75)
        << "the label stands at three quarters of its size, as a floating label";
    const auto& chosen = model->recipientAddressViewModel.get()->selectedCountry.get();
    ASSERT_TRUE(chosen);
    const auto country = host.find(byText(chosen->description));
    ASSERT_TRUE(country.element().font);
    EXPECT_DOUBLE_EQ(country.element().font->size, Typography::bodyRegularM().size);
}

TEST_F(RecipientFormScreen, TheAddressFieldsKeepAccentedLettersAndDropWhatNoPaymentMayHold) {
    // The member pointer tells the shared loop which part of the address to read back. In the last
    // case "@", "#", "!", "€" and "$" go but the spaces around them stay, so "abc 5" ends in two
    // spaces: the filter neither trims nor joins them.
    const struct {
        const char* field;
        const char* typed;
        bool pasted;
        std::string Address::*member;
        std::string kept;
    } cases[] = {
        {"recipient_city_field", "Zürich", false, &Address::city, "Zürich"},
        {"recipient_city_field", "Genève", true, &Address::city, "Genève"},
        {"recipient_name_field", "Müller & Söhne AG", true, &Address::name, "Müller & Söhne AG"},
        {"recipient_name_field", "a@b#c! 5 € $", false, &Address::name, "abc 5  "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        const auto model = domesticForm();
        TestHost host(screen(model));
        settle(host);
        const auto field = input(host, c.field);
        field.focus();
        if (c.pasted)
            field.paste(c.typed);
        else
            field.type(c.typed);
        settle(host);
        // Reads the address in the model, not the text on screen, since the model's copy is the
        // one the form works with.
        EXPECT_EQ(model->recipientAddressViewModel.get()->address.get().*(c.member), c.kept);
    }
}

TEST_F(RecipientFormScreen, TheKeyboardFollowsTheFieldTheFormAsksFor) {
    const auto model = domesticForm();
    TestHost host(screen(model));
    settle(host);
    // From here on the model leads and the screen follows; the last step of the test goes the
    // other way, from a tapped field to the model.
    model->firstResponderIndex = Tag::nameField;
    settle(host);
    EXPECT_TRUE(focused(host, "recipient_name_field"));
    EXPECT_FALSE(focused(host, "recipient_account_field"));

    model->moveToNextField();
    settle(host);
    EXPECT_TRUE(focused(host, "recipient_zip_field"))
        << "after the name the postcode, past street and number";
    EXPECT_FALSE(focused(host, "recipient_name_field"));

    model->moveToNextField();
    settle(host);
    EXPECT_TRUE(focused(host, "recipient_city_field"));

    model->moveToNextField();
    settle(host);
    // The town is the last stop, so the request is dropped and does not wrap round to the account
    // number.
    for (const char* id :
         {"recipient_account_field", "recipient_name_field", "recipient_zip_field", "recipient_city_field"})
        EXPECT_FALSE(focused(host, id)) << id << ": after the town the keyboard goes";

    input(host, "recipient_account_field").focus();
    settle(host);
    EXPECT_EQ(model->firstResponderIndex.get(), Tag::accountNumberField)
        << "a tapped field is the requested one";
}

} // namespace
} // namespace hvk
