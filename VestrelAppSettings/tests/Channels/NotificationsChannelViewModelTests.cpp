// The channels form's state: the first setting of a type decides, the profile decides which
// channels may be used, the alert is asked for when a channel is switched on alone, and the list
// to send is built fresh from the form: valid addresses with their switches, switched-off
// channels without a valid address still off, and switched-on ones with an invalid address
// blocking the save.
#include "Support/NotificationSettingsFakes.h"
#include "VestrelAppSettings/Channels/NotificationsChannelViewModel.h"
#include "dispatch/TestScheduler.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

namespace hvk {
namespace {

using namespace settingstest;
using Type = ChannelSetting::ChannelType;
using Tag = NotificationsChannelTextFieldTag;

// Lets a test write a response as a braced list of type, address and switch. The vector is taken
// by value and moved on, so a caller's own list stays untouched.
NotificationsChannelResponse channelList(std::vector<ChannelSetting> settings) {
    return NotificationsChannelResponse{std::move(settings)};
}

// The model is declared last and built in the constructor body, after the scheduler and the
// profile fake exist. It is therefore also destroyed first, while both are still there.
struct ChannelModel {
    SettingsLoggedIn session;
    std::shared_ptr<TestScheduler> scheduler = std::make_shared<TestScheduler>();
    std::shared_ptr<FakeProfileApi> profile = std::make_shared<FakeProfileApi>();
    std::unique_ptr<NotificationsChannelViewModel> model;

    // No argument means that no list has arrived, which differs from an empty list. The service
    // lambda holds its own copy of the shared pointer and returns the same fake on each call, so a
    // test can count and answer the model's requests through `profile`.
    explicit ChannelModel(std::optional<NotificationsChannelResponse> channels = std::nullopt) {
        model = std::make_unique<NotificationsChannelViewModel>(
            std::move(channels),
            NotificationsChannelViewModel::Services{[p = profile] { return p; }, scheduler});
    }
    // Plays one full profile load. The first advance runs what the reload scheduled before the
    // fake is answered, and the second runs what the answer scheduled. Without the second, a test
    // could read the model before the permissions have reached it.
    void loadProfile(bool push, bool sms, bool email) {
        model->profileParameters->reload(false);
        scheduler->advance();
        profile->contract.succeed(settingsContract(push, sms, email));
        scheduler->advance();
    }
};

// Offers all three types, switched off and without an address. Fixtures take it by value, so
// sharing one constant between tests is harmless.
const NotificationsChannelResponse everyChannel = channelList({{Type::push, std::nullopt, false},
                                                               {Type::sms, std::nullopt, false},
                                                               {Type::email, std::nullopt, false}});

// SMS is listed twice with opposite switches and different numbers. If the last entry won, the
// switch would be off and the field would end in 999 99 99. Push stands last in the list and still
// counts, so the order between types does not matter.
TEST(NotificationsChannelViewModel, TheFirstSettingOfATypeDecidesAndEveryListReplacesAllValues) {
    ChannelModel fixture(channelList({{Type::sms, "+41 79 123 45 67", true},
                                      {Type::sms, "+41 79 999 99 99", false},
                                      {Type::email, "anna@example.ch", true},
                                      {Type::push, std::nullopt, true}}));
    auto& model = *fixture.model;
    EXPECT_EQ(fixture.profile->contract.count(), 0u) << "creation does not load the profile";
    EXPECT_TRUE(model.smsNotificationEnabled.value());
    EXPECT_EQ(model.phoneNumber.value(), "+41 79 123 45 67");
    EXPECT_TRUE(model.emailNotificationEnabled.value());
    EXPECT_EQ(model.email.value(), "anna@example.ch");
    EXPECT_TRUE(model.pushNotificationEnabled.value());

    // This list names SMS alone. E-mail and push were on a moment ago and must fall back to off
    // and empty instead of keeping the values of the previous list.
    model.channels = channelList({{Type::sms, std::nullopt, true}});
    EXPECT_TRUE(model.smsNotificationEnabled.value());
    EXPECT_EQ(model.phoneNumber.value(), "") << "an SMS setting without address empties the field";
    EXPECT_FALSE(model.emailNotificationEnabled.value());
    EXPECT_EQ(model.email.value(), "");
    EXPECT_FALSE(model.pushNotificationEnabled.value());
    // SMS is still on from the list before, so a reset on a missing list would show here as false.
    model.channels = std::nullopt;
    EXPECT_TRUE(model.smsNotificationEnabled.value()) << "no list changes nothing";
}

// Each block withholds something else: first the list, then the profile, then some of the
// channels. A setter that may not switch leaves the value as it was and raises no error.
TEST(NotificationsChannelViewModel, SwitchesFollowWhatTheListAndTheProfileOffer) {
    {
        ChannelModel fixture;
        fixture.loadProfile(true, true, true);
        auto& model = *fixture.model;
        model.setPushNotificationEnabled(true);
        model.setSmsNotificationEnabled(true);
        model.setEmailNotificationEnabled(true);
        EXPECT_FALSE(model.pushNotificationEnabled.value() || model.smsNotificationEnabled.value() ||
                     model.emailNotificationEnabled.value())
            << "before the list arrives";
        EXPECT_FALSE(model.pushAlertPresented || model.smsAlertPresented || model.emailAlertPresented);
    }
    {
        // The list is there but the profile is never loaded, so a refusal here comes from the
        // missing permission alone.
        ChannelModel fixture(everyChannel);
        auto& model = *fixture.model;
        EXPECT_FALSE(model.pushChannelPermitted());
        model.setSmsNotificationEnabled(true);
        model.setEmailNotificationEnabled(true);
        EXPECT_FALSE(model.smsNotificationEnabled.value() || model.emailNotificationEnabled.value())
            << "without the profile";
        // The permission was just read as false, yet push turns on. The setter for push therefore
        // does not wait for the profile, unlike those for SMS and e-mail.
        model.setPushNotificationEnabled(true);
        EXPECT_TRUE(model.pushNotificationEnabled.value()) << "push needs only the list";
    }
    {
        // SMS is in the list and in the profile, push is in the profile alone and e-mail is in
        // neither. Only the first combination makes a channel available, so being permitted and
        // being available are separate questions.
        ChannelModel fixture(channelList({{Type::sms, std::nullopt, false}}));
        fixture.loadProfile(true, true, false);
        auto& model = *fixture.model;
        EXPECT_TRUE(model.pushChannelPermitted());
        EXPECT_TRUE(model.isSmsChannelAvailable());
        EXPECT_FALSE(model.isPushChannelAvailable());
        EXPECT_FALSE(model.isEmailChannelAvailable());
        model.setPushNotificationEnabled(true);
        EXPECT_FALSE(model.pushNotificationEnabled.value()) << "a list without push";
    }
}

// The steps build on each other: each switch is judged against the state the earlier ones left
// behind.
TEST(NotificationsChannelViewModel, TheAlertIsAskedForWhenAChannelIsSwitchedOnAlone) {
    ChannelModel fixture(everyChannel);
    fixture.loadProfile(true, true, true);
    auto& model = *fixture.model;
    model.setSmsNotificationEnabled(true);
    EXPECT_TRUE(model.smsAlertPresented) << "all others off";
    model.setSmsNotificationEnabled(false);
    EXPECT_FALSE(model.smsAlertPresented) << "switching off clears it";
    model.setEmailNotificationEnabled(true);
    EXPECT_TRUE(model.emailAlertPresented);
    // This clears the alert flag but leaves the e-mail switch on, which is why SMS is not alone in
    // the next step.
    model.emailAlertPresented = false;
    model.setSmsNotificationEnabled(true);
    EXPECT_FALSE(model.smsAlertPresented) << "e-mail is on";
    model.setPushNotificationEnabled(true);
    EXPECT_FALSE(model.pushAlertPresented);
}

TEST(NotificationsChannelViewModel, TheListToSendIsBuiltFreshFromTheForm) {
    ChannelModel fixture(everyChannel);
    fixture.loadProfile(true, true, true);
    auto& model = *fixture.model;
    // The comparison is ordered: push, SMS, e-mail. Later checks reach SMS by index 1 and rely on
    // this order.
    EXPECT_EQ(model.channelsRequestBody(), (std::vector<ChannelSetting>{{Type::push, std::nullopt, false},
                                                                        {Type::sms, std::nullopt, false},
                                                                        {Type::email, std::nullopt, false}}))
        << "switched-off channels go out off even without an address";

    model.setPushNotificationEnabled(true);
    model.setSmsNotificationEnabled(true);
    // The national form with its spaces is expected back exactly as typed; it is not rewritten to
    // the +41 form.
    model.phoneNumber = "079 123 45 67";
    model.setEmailNotificationEnabled(true);
    model.email = "anna+bank@example.ch";
    const std::vector<ChannelSetting> expected{{Type::push, std::nullopt, true},
                                               {Type::sms, "079 123 45 67", true},
                                               {Type::email, "anna+bank@example.ch", true}};
    EXPECT_EQ(model.channelsRequestBody(), expected);
    // If the list were collected in a member and never emptied, the second reading would hold six
    // entries instead of three.
    EXPECT_EQ(model.channelsRequestBody(), expected) << "reading twice repeats nothing";
    EXPECT_TRUE(model.invalidFields().empty());

    // With SMS off, the bad number is dropped and does not block anything. The entry itself stays
    // in the list, off and without an address, so the back-end still learns that the channel is
    // off.
    model.setSmsNotificationEnabled(false);
    model.phoneNumber = "12345";
    EXPECT_EQ(model.channelsRequestBody().at(1), (ChannelSetting{Type::sms, std::nullopt, false}));
}

TEST(NotificationsChannelViewModel, ASwitchedOnChannelWithAnInvalidAddressBlocksTheSave) {
    ChannelModel fixture(everyChannel);
    fixture.loadProfile(true, true, true);
    auto& model = *fixture.model;
    model.setSmsNotificationEnabled(true);
    model.setEmailNotificationEnabled(true);
    // `invalid` is compared as an ordered vector, so the phone field has to come before the e-mail
    // field.
    struct Case {
        const char* phone;
        const char* mail;
        std::vector<Tag> invalid;
    };
    // In the fourth row the number is right except for a trailing space, so input is not trimmed
    // before it is checked. The last row shows that a domain with an umlaut passes.
    const std::vector<Case> cases{
        {"", "", {Tag::phoneNumberField, Tag::emailField}},
        {"07912", "a@b.c", {Tag::phoneNumberField, Tag::emailField}}, // five characters each
        {"+41 79 123 45 67", "anna@", {Tag::emailField}},
        {"+41 79 123 45 67 ", "anna@example.ch", {Tag::phoneNumberField}},
        {"+41 79 123 45 67", "anna@müller.ch", {}},
    };
    // One model serves all rows with both switches left on, so each row sets both fields;
    // otherwise an address from the row before would leak in.
    for (const auto& c : cases) {
        model.phoneNumber = c.phone;
        model.email = c.mail;
        EXPECT_EQ(model.invalidFields(), c.invalid) << c.phone << " / " << c.mail;
        // Push has no address and is exempt. An SMS or e-mail entry may be missing from the list
        // when its address is invalid, but it may not be there without a value.
        for (const auto& entry : model.channelsRequestBody())
            EXPECT_TRUE(entry.type == Type::push || entry.value)
                << "never a switched-on channel without address";
    }
}

} // namespace
} // namespace hvk
