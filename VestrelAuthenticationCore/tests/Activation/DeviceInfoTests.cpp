/*
 * Checks how DeviceInfo is put together from the bundle, the vendor identifier and the machine
 * name, and how it is encoded, along with the activation errors and their screen. Bundle and
 * identifier files are written to temporary folders, and the vendor and the machine field are
 * passed in, so most expected values do not depend on the computer running the tests. Where the
 * system itself supplies a value, only its form is checked.
 */
#include "Login/LoginTestSupport.h"
#include "VestrelAuthenticationCore/Activation/ActivationErrorView.h"
#include "VestrelAuthenticationCore/Activation/DeviceInfo.h"
#include "VestrelCore/L10n/L10n.h"
#include "foundation/TemporaryDirectory.h"
#include "json/JSONDecoder.h"
#include "json/JSONEncoder.h"
#include "json/JSONValue.h"
#include "ui/TestHost.h"

#include <fstream>
#include <gtest/gtest.h>
#include <unordered_set>

namespace hvk {
namespace {

/// A bundle whose information dictionary holds exactly `info`.
struct InfoBundle {
    explicit InfoBundle(const std::string& info)
        : folder("device-info-bundle") {
        // The stream is a temporary that closes at the end of this statement, so the file is
        // complete before bundle() reads it.
        std::ofstream(folder.path() / "Info.json") << info;
    }
    // The bundle refers to the temporary folder, so it should be used only while this object
    // exists.
    Bundle bundle() const { return *Bundle::at(folder.path()); }
    ScopedTemporaryDirectory folder;
};

TEST(DeviceInfoTest, TheBundleValuesFallBackToTheirRules) {
    struct Case {
        const char* name;
        const char* info;
        const char* appName;
        const char* appVersion;
    };
    const Case cases[] = {
        {"display name first", R"({"CFBundleDisplayName":"Bank","CFBundleName":"HVK","CFBundleShortVersionString":"4.2.0"})",
         "Bank", "4.2.0"},
        {"bundle name without a display name", R"({"CFBundleName":"HVK","CFBundleShortVersionString":"1.0"})", "HVK",
         "1.0"},
        {"neither name nor version", R"({})", "-", "-"},
    };
    // Given in lower case on purpose: the device identifier below is expected in upper case.
    const auto vendor = UUID::parse("e621e1f8-c36c-495a-93fc-0c247a3e6e5f");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        InfoBundle bundle(c.info);
        // The explicit length keeps the padding: 8 characters of text and 3 NULs make 11. Without
        // it the string would end at the first NUL and the trimming would go untested.
        const auto info = DeviceInfo::current(bundle.bundle(), vendor, std::string("Model1,2\0\0\0", 11));
        EXPECT_EQ(info.appName, c.appName);
        EXPECT_EQ(info.appVersion, c.appVersion);
        EXPECT_EQ(info.deviceId, "E621E1F8-C36C-495A-93FC-0C247A3E6E5F");
        EXPECT_EQ(info.deviceBrand, "Apple");
        EXPECT_EQ(info.deviceType, "Model1,2");
        ASSERT_EQ(info.securityLevel.size(), 1u);
        EXPECT_TRUE(std::isdigit(static_cast<unsigned char>(info.securityLevel[0])));
        // The name depends on the system running the test, so it only has to be present.
        EXPECT_FALSE(info.os.empty());
    }
}

TEST(DeviceInfoTest, TheDeviceRulesOfTheVendorIdAndTheModel) {
    EXPECT_EQ(DeviceInfo::vendorIdentifier(std::nullopt), "-");
    EXPECT_EQ(DeviceInfo::vendorIdentifier(UUID::parse("00000000-0000-4000-8000-0000000000ab")),
              "00000000-0000-4000-8000-0000000000AB");
    // NULs are dropped wherever they stand and do not end the text, so x86 and _64 on either side
    // of one are joined. Each byte outside ASCII becomes a question mark, which turns the two
    // bytes of one accented letter into two marks.
    const std::pair<std::string, std::string> machines[] = {
        {std::string("Model1,2\0\0\0\0", 12), "Model1,2"},
        {std::string("\0x86\0_64\0", 9), "x86_64"},
        {std::string(8, '\0'), ""},
        {std::string("arm\xC3\xA9", 5), "arm??"},
    };
    for (const auto& [field, model] : machines)
        EXPECT_EQ(DeviceInfo::hardwareModelIdentifier(field), model);
    EXPECT_FALSE(DeviceInfo::hardwareModelIdentifier().empty()) << "the machine field of this system";
}

TEST(DeviceInfoTest, TheVendorIdIsMadeOnceAndKept) {
    ScopedTemporaryDirectory folder("device-info-vendor");
    // The data folder does not exist yet, so the first call has to create it together with the
    // file.
    const auto file = folder.path() / "data" / "identifierForVendor";
    const auto first = identifierForVendor(file);
    ASSERT_TRUE(first);
    EXPECT_EQ(identifierForVendor(file), first) << "read back, not made anew";

    std::ofstream(file, std::ios::trunc) << "not an identifier\n";
    const auto replaced = identifierForVendor(file);
    ASSERT_TRUE(replaced) << "an unreadable file gets a new identifier";
    EXPECT_NE(replaced, first);
    // The replacement must have been written back, or this call would produce yet another
    // identifier.
    EXPECT_EQ(identifierForVendor(file), replaced);

    // An ordinary file stands where a folder would be needed, so nothing can be stored beneath it.
    // The result is then nullopt, for which DeviceInfo::vendorIdentifier() gives a dash.
    const auto blocked = folder.path() / "a-file";
    std::ofstream(blocked) << "x";
    EXPECT_EQ(identifierForVendor(blocked / "identifierForVendor"), std::nullopt)
        << "an identifier that cannot be kept is none";
}

TEST(DeviceInfoTest, TheBodyHasTheEightTextMembers) {
    // Neither a version nor a vendor identifier is supplied, so the body also shows that missing
    // values are sent as a dash and not left out.
    InfoBundle bundle(R"({"CFBundleName":"HVK"})");
    const auto info = DeviceInfo::current(bundle.bundle(), std::nullopt, "arm64");
    const auto text = JSONEncoder().encode(info);
    const auto value = JSONDecoder().decode<JSONValue>(text);
    const auto* members = value.objectValue();
    ASSERT_NE(members, nullptr) << text;
    std::vector<std::string> keys;
    for (const auto& member : *members) {
        keys.push_back(member.key);
        EXPECT_NE(member.value.stringValue(), nullptr) << member.key;
    }
    // Comparing whole vectors fixes the number and the order of the members as well as their
    // names.
    EXPECT_EQ(keys, (std::vector<std::string>{"deviceId", "appName", "appVersion", "os", "osVersion", "deviceBrand",
                                              "deviceType", "securityLevel"}));
    EXPECT_EQ(*(*value["deviceId"]).stringValue(), "-");
    EXPECT_EQ(*(*value["appVersion"]).stringValue(), "-");
    EXPECT_EQ(*(*value["deviceType"]).stringValue(), "arm64");
}

TEST(ActivationErrorTest, ValuesAreEqualExactlyForTheSameCase) {
    const ActivationError all[] = {ActivationError::generalActivationFailure, ActivationError::missingAccessToken,
                                   ActivationError::certificateStoring,       ActivationError::certificateReading,
                                   ActivationError::biometricsFailed,         ActivationError::pushNotActivated,
                                   ActivationError::keyPairGeneration};
    // The set would shrink if two cases compared equal, so a size of 7 shows that the seven values
    // differ.
    std::unordered_set<ActivationError> distinct(std::begin(all), std::end(all));
    EXPECT_EQ(distinct.size(), 7u);
    // Error hides the concrete type; as() gives a pointer to the value when the type matches, so
    // it is checked for null before use.
    const Error carried(ActivationError::pushNotActivated);
    ASSERT_NE(carried.as<ActivationError>(), nullptr) << "told apart by casting the error";
    EXPECT_EQ(*carried.as<ActivationError>(), ActivationError::pushNotActivated);
}

TEST(ActivationErrorTest, TheErrorScreenHasTheGeneralTextsAndThePresentersButtons) {
    // These tests use no fixture, so the fonts have to be set up here before the host lays out any
    // text.
    app_test::ensureFontProvider();
    int back = 0, hotline = 0;
    TestHost host{AnyView(ActivationErrorView{[&back] { ++back; }, [&hotline] { ++hotline; }})};
    EXPECT_TRUE(host.exists(byText(L10n::general_error_title())));
    EXPECT_TRUE(host.exists(byText(L10n::general_error_caption())));
    host.find(byText(L10n::generic_back())).interactiveAncestor().tap();
    host.advance(std::chrono::seconds(1));
    host.find(byText(L10n::generic_call_hotline())).interactiveAncestor().tap();
    // One tap on each button and a count of 1 for each show that neither button triggers the
    // other's action.
    EXPECT_EQ(back, 1);
    EXPECT_EQ(hotline, 1);
}

} // namespace
} // namespace hvk
