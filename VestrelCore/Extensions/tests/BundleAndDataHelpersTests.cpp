/*
 * Checks values read from a bundle's Info.json, device texts, base64url and hex color parsing, and
 * the loading of JSON and certificates from a bundle. Tests that need a bundle write their files
 * into a temporary directory of their own and open that directory as the bundle. The failure cases
 * separate three outcomes: an empty optional, an entry left out of a list, and a fatal stop, which
 * a trap turns into an exception the test can catch.
 */
#include "VestrelCore/Extensions/BundleHelpers.h"
#include "VestrelCore/Extensions/CertificateFiles.h"
#include "VestrelCore/Extensions/DataCoding.h"

#include "VestrelCore/L10n/L10n.h"
#include "foundation/TemporaryDirectory.h"
#include "json/CodingKeys.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>

namespace hvk {
namespace {

// Binary mode keeps line-end translation away from certificate bytes, and the string_view carries
// zero bytes along. The stream closes on return, so the content is in the file before a bundle is
// opened on it.
void writeFile(const std::filesystem::path& path, std::string_view bytes) {
    std::ofstream file(path, std::ios::binary);
    file << bytes;
}

// Writes Info.json first, so the bundle finds it whether it reads the file at once or later. The
// result of Bundle::at is dereferenced unchecked, so the folder must be one it accepts. The caller
// owns the folder.
Bundle bundleWithInfo(const ScopedTemporaryDirectory& folder, std::string_view info) {
    writeFile(folder.path() / "Info.json", info);
    return *Bundle::at(folder.path());
}

TEST(BundleHelpers, InfoDictionaryValues) {
    ScopedTemporaryDirectory full("bundle-full");
    const Bundle bundle =
        bundleWithInfo(full, R"({"CFBundleShortVersionString": "2.3.1", "CFBundleVersion": "417",
        "CFBundleDisplayName": "Display", "CFBundleName": "Name", "CFBundleIdentifier": "ch.example.app"})");
    EXPECT_EQ(shortVersion(bundle), "2.3.1");
    EXPECT_EQ(buildVersion(bundle), "417");
    EXPECT_EQ(displayName(bundle), "Display");
    EXPECT_EQ(identifierValue(bundle), "ch.example.app");

    ScopedTemporaryDirectory nameOnly("bundle-name");
    // Without a display name the plain bundle name is used; with neither, as below, there is no
    // value.
    EXPECT_EQ(displayName(bundleWithInfo(nameOnly, R"({"CFBundleName": "Name"})")), "Name");

    ScopedTemporaryDirectory neither("bundle-empty");
    const Bundle empty = bundleWithInfo(neither, R"({"CFBundleVersion": 5})");
    EXPECT_EQ(displayName(empty), std::nullopt);
    EXPECT_EQ(buildVersion(empty), std::nullopt); // not a text
}

TEST(BundleHelpers, ModelIdentifier) {
    using namespace std::string_literals;
    // A given identifier wins over the machine text.
    EXPECT_EQ(modelIdentifier("iPhone15,2"s, "x86_64"), "iPhone15,2");
    // The s suffix keeps the zero bytes in the string; a plain literal would end at the first one
    // and test nothing. They stand for a fixed-size buffer, whose padding is cut off.
    EXPECT_EQ(modelIdentifier(std::nullopt, "x86_64\0\0\0\0"s), "x86_64");
    // Control characters are dropped at both ends. The literal is split because the "a" of "arm64"
    // would otherwise count as a hex digit of \x01.
    EXPECT_EQ(modelIdentifier(std::nullopt, "\x01"
                                            "arm64\n\0"s),
              "arm64");
    // Bytes outside ASCII reject the whole text instead of being dropped like control characters.
    EXPECT_EQ(modelIdentifier(std::nullopt, "arm\xC3\xA9"s), std::nullopt);
    // A buffer of nothing but zeros still gives a value, unlike the rejected text above.
    EXPECT_EQ(modelIdentifier(std::nullopt, std::string(256, '\0')), "");
    const auto live = modelIdentifier();
    ASSERT_TRUE(live);
    EXPECT_FALSE(live->empty());
}

TEST(BundleHelpers, DeviceTexts) {
    EXPECT_EQ(brandName(), "Apple");
    EXPECT_EQ(vendorIdentifier(std::nullopt), "");
    // Parsed from lower case on purpose, as the vendor text is expected in upper case.
    const auto uuid = UUID::parse("e621e1f8-c36c-495a-93fc-0c247a3e6e5f");
    ASSERT_TRUE(uuid);
    EXPECT_EQ(vendorIdentifier(uuid), "E621E1F8-C36C-495A-93FC-0C247A3E6E5F");
}

TEST(BundleHelpers, BiometryNames) {
    EXPECT_EQ(localizedName(LABiometryType::none), "");
    EXPECT_EQ(localizedDescription(LABiometryType::none), "");
    // Comparing with the looked-up text keeps the test independent of the language in use. The
    // inequality at the end makes sure that the two kinds do not end up with the same name.
    EXPECT_EQ(localizedName(LABiometryType::touchID), L10n::lookup("generic_touch_id"));
    EXPECT_EQ(localizedName(LABiometryType::faceID), L10n::lookup("generic_face_id"));
    EXPECT_EQ(localizedDescription(LABiometryType::touchID),
              L10n::lookup("authentication_generic_touch_id_description"));
    EXPECT_EQ(localizedDescription(LABiometryType::faceID),
              L10n::lookup("authentication_generic_face_id_description"));
    EXPECT_NE(localizedName(LABiometryType::touchID), localizedName(LABiometryType::faceID));
}

TEST(DataCoding, Base64URLDecoding) {
    struct Case {
        std::string text;
        std::optional<Data> data;
    };
    // Missing padding is restored from the length: "QQ" is read as "QQ==" and gives one byte,
    // "QUI" as "QUI=" and gives two. A length of 4n+1 cannot encode whole bytes, so five
    // characters fail. In "-_8" the characters stand for 62, 63 and 60, and their bits 111110
    // 111111 111100 give FB FF with two bits left over. "Q!==" has a valid length but a character
    // outside the alphabet.
    const std::vector<Case> cases = {
        {"QUJD", Data{0x41, 0x42, 0x43}}, {"QQ", Data{0x41}},      {"QUI", Data{0x41, 0x42}}, {"", Data{}},
        {"-_8", Data{0xFB, 0xFF}},        {"QUJDR", std::nullopt}, // five characters, whatever they are
        {"AAAAA", std::nullopt},          {"QU JD", std::nullopt}, {"QQ==", Data{0x41}}, // already padded
        {"QUJD+", std::nullopt}, // "+" is standard base64 but the length is 4n+1
        {"Q!==", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(base64URLDecoded(c.text), c.data) << c.text;
}

TEST(DataCoding, Base64URLEncoding) {
    // Standard base64 would write "+/8="; the URL form swaps the two symbols and drops the
    // padding.
    EXPECT_EQ(base64URLEncodedString(Data{0xFB, 0xFF}), "-_8");
    EXPECT_EQ(base64URLEncodedString(Data{}), "");
    EXPECT_EQ(base64URLEncodedString(Data{0x41}), "QQ");
    // Lengths of one, two and four bytes cover both amounts of dropped padding.
    for (const Data& data : {Data{0}, Data{1, 2}, Data{0xFF, 0xFE, 0xFD, 0xFC}})
        EXPECT_EQ(base64URLDecoded(base64URLEncodedString(data)), data);
}

TEST(DataCoding, EqualDataHaveEqualIdentities) {
    EXPECT_EQ(identity(Data{1, 2, 3}), identity(Data{1, 2, 3}));
    EXPECT_NE(identity(Data{1, 2, 3}), identity(Data{1, 2, 4}));
}

TEST(DataCoding, ColorFromHex) {
    struct Case {
        std::string text;
        std::optional<Color::RGBA> rgba;
    };
    // Spaces around the text and every "#" are removed, then the number of characters decides the
    // layout: six for RGB with full alpha, eight for RGBA. The value comes from the leading hex
    // digits, so "12345G" has six characters but reads as 0x012345, giving 01, 23, 45. "0x123456"
    // counts as eight and reads as 0x00123456, so red is 0 and 56 becomes the alpha.
    const std::vector<Case> cases = {
        {"#FF000080", Color::RGBA{1, 0, 0, 128 / 255.0}},
        {"  00ff00 \n", Color::RGBA{0, 1, 0, 1}},
        {"FFF", std::nullopt},
        {"12345G",
         Color::RGBA{0x01 / 255.0, 0x23 / 255.0, 0x45 / 255.0, 1}}, // the hex prefix, six characters
        {"GGGGGG", std::nullopt},
        {"", std::nullopt},
        {"#12#3456", Color::RGBA{0x12 / 255.0, 0x34 / 255.0, 0x56 / 255.0, 1}},
        {"1234567", std::nullopt},
        // A scanner reads "0x" before the digits; the count still takes the prefix in.
        {"0x123456", Color::RGBA{0, 0x12 / 255.0, 0x34 / 255.0, 0x56 / 255.0}},
        {"0XABCD", Color::RGBA{0, 0xAB / 255.0, 0xCD / 255.0, 1}},
        {"0x", std::nullopt},
        {"0xG12345", std::nullopt},
        // Unicode blanks are trimmed like ASCII ones.
        {"\u00a0#00FF00\u2028", Color::RGBA{0, 1, 0, 1}},
    };
    for (const auto& c : cases) {
        const auto color = colorFromHex(c.text);
        // Presence must match before the components are compared; the next check then skips the
        // rows where both are empty.
        ASSERT_EQ(color.has_value(), c.rgba.has_value()) << c.text;
        if (!color)
            continue;
        EXPECT_FALSE(color->isNamed());
        EXPECT_NEAR(color->components().red, c.rgba->red, 1e-12) << c.text;
        EXPECT_NEAR(color->components().green, c.rgba->green, 1e-12) << c.text;
        EXPECT_NEAR(color->components().blue, c.rgba->blue, 1e-12) << c.text;
        // Opacity may sit in the alpha component or in the separate factor, so their product is
        // compared.
        EXPECT_NEAR(color->components().alpha * color->opacityFactor(), c.rgba->alpha, 1e-12) << c.text;
    }
}

// The key "short_name" differs from the member name, so a decoder that converted snake case before
// the lookup would not find it.
struct Sample {
    std::string shortName;
    int count = 0;
    static constexpr auto codingKeys =
        json::keys(json::key("short_name", &Sample::shortName), json::key("count", &Sample::count));
};

TEST(DataCoding, DecodeResourceJSON) {
    ScopedTemporaryDirectory folder("resource-json");
    writeFile(folder.path() / "Info.json", "{}");
    // Keys as written: no snake-case conversion.
    writeFile(folder.path() / "sample.json", R"({"short_name": "a", "count": 2, "extra": true})");
    // The number under "short_name" cannot become a text, so the file exists but does not decode.
    writeFile(folder.path() / "broken.json", R"({"short_name": 1})");
    const Bundle bundle = *Bundle::at(folder.path());

    const auto sample = decodeResourceJSON<Sample>("sample", bundle);
    ASSERT_TRUE(sample);
    EXPECT_EQ(sample->shortName, "a");
    EXPECT_EQ(sample->count, 2);
    EXPECT_EQ(decodeResourceJSON<Sample>("missing", bundle), std::nullopt);

    // Has to be in place before the call below, so that the fatal error arrives as a
    // FatalErrorStop. A missing resource gives nullopt, but one that is present and undecodable
    // stops.
    ScopedFatalErrorTrap trap;
    try {
        (void)decodeResourceJSON<Sample>("broken", bundle);
        ADD_FAILURE() << "an undecodable resource must stop";
    } catch (const FatalErrorStop& stop) {
        EXPECT_NE(std::string(stop.what()).find("broken.json"), std::string::npos);
    }
}

// A self-signed P-256 test certificate.
constexpr const char* testCertificatePEM = R"(-----BEGIN CERTIFICATE-----
MIIBejCCASGgAwIBAgIUFi78OolYBZz0JOKCcUOU5xL3reswCgYIKoZIzj0EAwIw
EzERMA8GA1UEAwwIaHZrIHRlc3QwHhcNMjYxMjE2MTQzMDUwWhcNMzYxMjEzMTQz
MDUwWjATMREwDwYDVQQDDAhodmsgdGVzdDBZMBMGByqGSM49AgEGCCqGSM49AwEH
A0IABLg6SRKH6bOSZf/X+B2ZdsLZfPXa+ckdDYGsbGlFqgOXUKyG534cxbsyhMPf
49r+3ualZaw54SMj+63DLD8/03KjUzBRMB0GA1UdDgQWBBQt2dqsqMBZzFR4d02h
z9TcngLnQDAfBgNVHSMEGDAWgBQt2dqsqMBZzFR4d02hz9TcngLnQDAPBgNVHRMB
Af8EBTADAQH/MAoGCCqGSM49BAMCA0cAMEQCIBvgi9FJEyrFUf60+f/3Aw+RMSi3
2O20IAh8oaXIdQjhAiAsEYdnN3B8n3dY+KVKlRyv0lAMOOvPitRfnTIYjHjuKA==
-----END CERTIFICATE-----
)";

TEST(CertificateFiles, FromResourcesAndFileURLs) {
    ScopedTemporaryDirectory folder("certificates");
    writeFile(folder.path() / "Info.json", "{}");
    // The resource files hold the binary form, so the PEM text is converted once, and the same
    // bytes serve as the expected value later.
    const Data der = Certificate::fromPEM(testCertificatePEM).derRepresentation();
    writeFile(folder.path() / "server.cer", stringFromData(der));
    writeFile(folder.path() / "garbage.cer", "not a certificate");
    // Has another extension than the .cer resources, so the test reaches it through its file URL
    // and not by name.
    writeFile(folder.path() / "outside.der", stringFromData(der));
    const Bundle bundle = *Bundle::at(folder.path());

    const auto one = certificates({"server"}, bundle);
    ASSERT_EQ(one.size(), 1u);
    ASSERT_TRUE(one[0]);
    EXPECT_EQ(one[0]->derRepresentation(), der);

    EXPECT_TRUE(certificates({"missing"}, bundle).empty());

    // Four entries go in and three come out, so positions in the result do not match positions in
    // the input: the file URL is third here but lands at index 1.
    const auto mixed =
        certificates({"garbage", "missing",
                      URL::fileURL((folder.path() / "outside.der").string()).absoluteString(), "server"},
                     bundle);
    ASSERT_EQ(mixed.size(), 3u); // the missing name is left out, the garbage entry stays
    EXPECT_FALSE(mixed[0]);
    ASSERT_TRUE(mixed[1]);
    EXPECT_EQ(mixed[1]->derRepresentation(), der);
    EXPECT_TRUE(mixed[2]);

    // A file URL that points to nothing is left out just like an unknown resource name.
    EXPECT_TRUE(
        certificates({URL::fileURL((folder.path() / "nope.der").string()).absoluteString()}, bundle).empty());
}

} // namespace
} // namespace hvk
