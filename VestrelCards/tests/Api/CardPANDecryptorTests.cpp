// The card-number decryption against vectors of the OpenSSL command line: key derivation, the
// plain numbers it gives back, every kind of bad answer, and where salt and initialisation vector
// come from.
#include "Support/OpenSSLCommandLine.h"
#include "VestrelCards/Api/CardPANDecryptor.h"
#include "VestrelCards/Models/UnmaskedCardNumberResponse.h"
#include "VestrelCore/App/AppCore.h"
#include "VestrelCore/Models/SessionValidationResponse.h"
#include "foundation/Bundle.h"
#include "foundation/TemporaryDirectory.h"
#include "security/Bytes.h"
#include "json/CodingKeys.h"
#include "json/JSONDecoder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace hvk {
namespace {

using cardstest::OpenSSLCommandLine;

std::string upper(std::string text) {
    // The lambda takes `unsigned char` because `toupper` is undefined for negative values, which a
    // plain `char` can hold.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return char(std::toupper(c)); });
    return text;
}

// One installation: salt, vector and login secret drawn by openssl; the key as openssl derives it.
struct Installation {
    // First in the struct, because members are initialised in declaration order and the ones below
    // draw their random values from it.
    OpenSSLCommandLine openssl;
    std::string salt = openssl.randomText(18);
    std::string secret = openssl.randomText(24);
    std::string ivHex = openssl.randomHex(16);
    // SHA-256 gives 64 hex digits; the first 32 are the 16 bytes of the key. The salt goes before
    // the secret, and swapping them would give another key.
    std::string keyHex = openssl.sha256Hex(salt + secret).substr(0, 32);

    // What the decryptor gets to see, held apart from the values above that `encrypt` uses, so a
    // test can take one away while the cipher text stays valid.
    std::optional<std::string> currentSecret = secret;
    std::optional<std::string> currentSalt = salt;
    std::optional<Data> currentVector = bytesFromHex(ivHex);
    int settingsReads = 0;

    // Both callbacks capture `this` and read the members when called, so the installation must
    // stay in place for as long as the decryptor is used.
    CardPANDecryptor decryptor() {
        return CardPANDecryptor([this] { return currentSecret; },
                                [this] {
                                    ++settingsReads;
                                    return CardPANDecryptionSettings{currentSalt, currentVector};
                                });
    }
    // Works from `keyHex` and `ivHex`, not from the current settings; a test that changes the
    // secret must derive `keyHex` again itself.
    std::string encrypt(const std::string& plain) const { return openssl.encrypt(plain, keyHex, ivHex); }
};

class CardPANDecryptorTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure in `SetUp` keeps the test body from running, so without openssl a test
        // ends with this message alone.
        ASSERT_TRUE(OpenSSLCommandLine::available()) << "the openssl command line is missing";
    }
};

TEST_F(CardPANDecryptorTest, DerivesTheKeyFromSaltAndSecretAsTheFirstHalfOfTheirDigest) {
    Installation installation;
    const auto decryptor = installation.decryptor();
    EXPECT_EQ(decryptor.decryptionKeyText(), upper(installation.keyHex));
    EXPECT_EQ(decryptor.decryptionKeyBytes(), bytesFromHex(installation.keyHex));
    EXPECT_EQ(sha256UppercaseHex(installation.salt + installation.secret),
              upper(installation.openssl.sha256Hex(installation.salt + installation.secret)));
}

TEST_F(CardPANDecryptorTest, GivesBackThePlainNumbersOpenSSLEnciphered) {
    Installation installation;
    const auto decryptor = installation.decryptor();
    const auto& o = installation.openssl;
    const std::string sixteen = o.randomDigits(16);
    // Four groups of four digits and three spaces, 19 characters: the spaces must come back too.
    const std::string grouped = sixteen.substr(0, 4) + " " + sixteen.substr(4, 4) + " " +
                                sixteen.substr(8, 4) + " " + sixteen.substr(12);
    // 15 digits fill one block but the padding; 16 need a block of padding alone; 19 cross blocks.
    for (const std::string& plain :
         {sixteen, grouped, o.randomDigits(15), o.randomDigits(19), std::string("Kärtli 4021")})
        EXPECT_EQ(decryptor.decrypt(installation.encrypt(plain)), plain) << plain;
}

TEST_F(CardPANDecryptorTest, AnswersNothingForAnAnswerThatIsNoValidCipherText) {
    Installation installation;
    const auto decryptor = installation.decryptor();
    const auto& o = installation.openssl;
    const auto& key = installation.keyHex;
    const auto& iv = installation.ivHex;
    const std::string number = o.randomDigits(16);
    const std::string longText = o.randomDigits(60); // 64 cipher bytes: more than one base64 line

    // Shows that the unwrapped form of the same cipher text is accepted, so the refusal of the
    // wrapped one below is down to its line breaks.
    ASSERT_EQ(decryptor.decrypt(o.encrypt(longText, key, iv)), longText);
    // Twenty bytes are no multiple of the 16-byte block. The 16 digits encipher to 32 bytes, the
    // second block being all padding; cut to 16, or enciphered without padding, the last plain
    // byte is a digit and no valid padding. The byte 0xff never occurs in UTF-8, so that text can
    // be deciphered but not returned. `%%%%` and 12 digits have a length divisible by four, so it
    // is the characters that are wrong; dropping one of the 44 base64 characters of 32 bytes
    // leaves 43, a wrong length.
    const std::map<std::string, std::string> answers{
        {"line break inside", o.encryptWrapped(longText, key, iv)},
        {"cut to 20 bytes", o.encryptTruncated(number, key, iv, 20)},
        {"cut to one whole block", o.encryptTruncated(number, key, iv, 16)},
        {"no padding", o.encrypt(number, key, iv, false)},
        {"plain bytes no UTF-8", o.encrypt("\xff\xfe\xfd\xfc 4021", key, iv)},
        {"not base64", "%%%%" + o.randomDigits(12)},
        {"base64 of a wrong length", o.encrypt(number, key, iv).substr(1)},
        {"empty", ""},
    };
    // Without a line break this entry would equal the accepted text and prove nothing. Its 64
    // cipher bytes make 88 base64 characters, past openssl's line length of 64.
    ASSERT_NE(answers.at("line break inside").find('\n'), std::string::npos);
    for (const auto& [name, answer] : answers)
        EXPECT_EQ(decryptor.decrypt(answer), std::nullopt) << name;
}

TEST_F(CardPANDecryptorTest, AnswersNothingWithoutSecretSaltOrInitialisationVector) {
    Installation installation;
    const std::string number = installation.openssl.randomDigits(16);
    const auto cipher = installation.encrypt(number);
    const auto decryptor = installation.decryptor();
    // The full set of inputs works first; below, one input at a time is missing or malformed, so
    // each refusal has one cause.
    ASSERT_EQ(decryptor.decrypt(cipher), number);

    installation.currentSecret.reset();
    EXPECT_EQ(decryptor.decryptionKeyText(), std::nullopt);
    EXPECT_EQ(decryptor.decrypt(cipher), std::nullopt) << "before the login's authentication";
    installation.currentSecret = installation.secret;

    installation.currentSalt.reset();
    EXPECT_EQ(decryptor.decryptionKeyBytes(), std::nullopt);
    EXPECT_EQ(decryptor.decrypt(cipher), std::nullopt) << "without a salt";
    installation.currentSalt = installation.salt;

    installation.currentVector.reset();
    EXPECT_EQ(decryptor.decrypt(cipher), std::nullopt) << "without a vector";
    // 16 hex digits are 8 bytes, half the vector needed: it is refused, not filled up.
    installation.currentVector = bytesFromHex(installation.ivHex.substr(0, 16));
    EXPECT_EQ(decryptor.decrypt(cipher), std::nullopt) << "with a vector of 8 bytes";
}

TEST_F(CardPANDecryptorTest, ReadsTheSecretAndTheSettingsAgainOnEveryCall) {
    Installation installation;
    const std::string number = installation.openssl.randomDigits(16);
    const auto decryptor = installation.decryptor();
    ASSERT_EQ(decryptor.decrypt(installation.encrypt(number)), number);
    // How often one call reads the settings is left open; the count is noted so that the second
    // call can be compared with it.
    const int readsOfOneCall = installation.settingsReads;
    EXPECT_GE(readsOfOneCall, 1);

    // A new login brings a new secret, and with it a new key.
    installation.secret = installation.openssl.randomText(24);
    installation.currentSecret = installation.secret;
    // `encrypt` uses `keyHex`, so it must follow the new secret, while the decryptor built before
    // the change has to arrive at the new key by itself.
    installation.keyHex =
        installation.openssl.sha256Hex(installation.salt + installation.secret).substr(0, 32);
    EXPECT_EQ(decryptor.decrypt(installation.encrypt(number)), number);
    EXPECT_EQ(installation.settingsReads, 2 * readsOfOneCall);
}

TEST_F(CardPANDecryptorTest, TheAppsDecryptorReadsTheSecretOfTheSharedAppCore) {
    OpenSSLCommandLine openssl;
    auto& core = AppCore::shared();
    // `AppCore::shared()` outlives this test, so the secret is saved here and put back at the end.
    // The checks between are `EXPECT`, which goes on after a failure and so still reaches the
    // restoring line.
    const auto before = core.secret;
    core.secret = openssl.randomText(24);
    EXPECT_EQ(CardPANDecryptor().secret(), core.secret);
    core.secret.reset();
    EXPECT_EQ(CardPANDecryptor().secret(), std::nullopt);
    core.secret = before;
}

TEST(CardPANHexBytes, ReadsPairsOfDigitsAndPadsAnOddText) {
    // An odd text gets a leading zero: `abc` is read as `0abc`, giving 0x0a and 0xbc. An empty
    // text is valid and gives no bytes, while a space or a sign makes the whole text invalid.
    const std::vector<std::pair<std::string, std::optional<Data>>> cases{
        {"", Data{}},      {"00ff", Data{0x00, 0xff}}, {"ABcd", Data{0xab, 0xcd}}, {"abc", Data{0x0a, 0xbc}},
        {"7", Data{0x07}}, {"0g", std::nullopt},       {"12 4", std::nullopt},     {"+1", std::nullopt},
    };
    for (const auto& [text, bytes] : cases)
        EXPECT_EQ(hexBytes(text), bytes) << text;
}

TEST(CardPANSecureWipe, ZeroesTheWholeBufferOfATextBeforeItIsEmptied) {
    // 40 characters are more than the usual string implementations hold inside the object, so the
    // text gets a heap buffer whose address and capacity can be followed.
    std::string text(40, '7');
    text.resize(20); // the characters past the size stay in the buffer
    const char* buffer = text.data();
    const std::size_t capacity = text.capacity();
    secureWipe(text);
    EXPECT_TRUE(text.empty());
    // The next check reads through the old pointer, which needs a wipe that neither frees nor
    // replaces the buffer.
    EXPECT_EQ(text.data(), buffer) << "the buffer must still be the one wiped";
    EXPECT_TRUE(std::all_of(buffer, buffer + capacity, [](char c) { return c == 0; }));

    Data bytes(16, 0x5a);
    const auto* data = bytes.data();
    secureWipe(bytes);
    EXPECT_TRUE(std::all_of(data, data + 16, [](std::uint8_t b) { return b == 0; }));
}

class CardPANDecryptionSettingsTest : public CardPANDecryptorTest {
protected:
    // The stream is a temporary, closed at the end of the statement, so the content is written out
    // before a test reads it; a second call replaces it.
    void writeFile(const std::string& content) {
        std::filesystem::create_directories(resources.path() / "Configuration");
        std::ofstream(resources.path() /
                      (std::string(CardPANDecryptionSettings::configurationFile) + ".json"))
            << content;
    }
    // Hands the settings a lookup in a map instead of the process environment, so variables set on
    // the machine cannot change the result. A name not in the map is absent, and by default the
    // map is empty.
    CardPANDecryptionSettings read(std::map<std::string, std::string> environment = {}) {
        return CardPANDecryptionSettings::read(
            resources.path(), [environment](std::string_view name) -> std::optional<std::string> {
                auto found = environment.find(std::string(name));
                if (found == environment.end())
                    return std::nullopt;
                return found->second;
            });
    }

    ScopedTemporaryDirectory resources{"card-number-settings"};
    OpenSSLCommandLine openssl;
};

TEST_F(CardPANDecryptionSettingsTest, TakesTheEnvironmentFirstAndTheFileAsDefault) {
    const auto fileSalt = openssl.randomText(12), fileVector = openssl.randomHex(16);
    // The values go into the JSON text unescaped, so they must hold no quotes or backslashes.
    writeFile(R"({"salt": ")" + fileSalt + R"(", "initializationVector": ")" + fileVector + R"("})");

    auto fromFile = read();
    EXPECT_EQ(fromFile.salt, fileSalt);
    EXPECT_EQ(fromFile.initializationVector, bytesFromHex(fileVector));

    // The vector is given in upper case to show that the case of its digits makes no difference.
    const auto salt = openssl.randomText(12), vector = upper(openssl.randomHex(16));
    auto fromEnvironment = read({{CardPANDecryptionSettings::saltSetting, salt},
                                 {CardPANDecryptionSettings::initializationVectorSetting, vector}});
    EXPECT_EQ(fromEnvironment.salt, salt);
    EXPECT_EQ(fromEnvironment.initializationVector, bytesFromHex(vector));

    // An empty setting is no setting.
    auto empty = read({{CardPANDecryptionSettings::saltSetting, ""}});
    EXPECT_EQ(empty.salt, fileSalt);
}

TEST_F(CardPANDecryptionSettingsTest, LeavesAbsentWhatIsMissingOrMalformed) {
    // No file has been written yet, and its absence leaves both values empty rather than failing.
    auto nothing = read();
    EXPECT_EQ(nothing.salt, std::nullopt);
    EXPECT_EQ(nothing.initializationVector, std::nullopt);

    const auto salt = openssl.randomText(12);
    // In turn 8 bytes, 17 bytes, 32 characters of which two are no hex digits, and an empty text:
    // not one gives a vector of 16 bytes. The salt beside them is read all the same.
    for (const std::string& vector :
         {openssl.randomHex(8), openssl.randomHex(17), "zz" + openssl.randomHex(15), std::string()}) {
        writeFile(R"({"salt": ")" + salt + R"(", "initializationVector": ")" + vector + R"("})");
        auto settings = read();
        EXPECT_EQ(settings.salt, salt);
        EXPECT_EQ(settings.initializationVector, std::nullopt) << vector;
    }

    // The salt is a number and the text breaks off, so the file is no valid JSON; the read must
    // still return, with both values absent.
    writeFile(R"({"salt": 12, "initializationVector": )");
    auto broken = read();
    EXPECT_EQ(broken.salt, std::nullopt);
    EXPECT_EQ(broken.initializationVector, std::nullopt);
}

TEST_F(CardPANDecryptionSettingsTest, TheShippedFileHoldsASaltAndAWholeVector) {
    // The null lookup leaves the environment out, so the file's own values are checked.
    const auto settings = CardPANDecryptionSettings::read(Bundle::main().resourcePath(), nullptr);
    ASSERT_TRUE(settings.salt.has_value());
    EXPECT_FALSE(settings.salt->empty());
    ASSERT_TRUE(settings.initializationVector.has_value());
    EXPECT_EQ(settings.initializationVector->size(), 16u);
}

TEST_F(CardPANDecryptionSettingsTest, TheOfflineAnswerDeciphersUnderTheShippedSettingsAndTheDemoLogin) {
    const auto& resources = Bundle::main();
    const auto login = resources.contents("session_validation_response", "json");
    const auto cards = resources.bundle("VestrelSDK_VestrelCards.bundle");
    ASSERT_TRUE(login && cards);
    const auto answer = cards->contents("unmasked_card_number_response", "json");
    ASSERT_TRUE(answer);
    const auto secret = JSONDecoder::shared().decode<SessionValidationResponse>(*login).secret;
    const CardPANDecryptor decryptor(
        [secret] { return secret; },
        [] { return CardPANDecryptionSettings::read(Bundle::main().resourcePath(), nullptr); });
    const auto number =
        decryptor.decrypt(JSONDecoder::shared().decode<UnmaskedCardNumberResponse>(*answer).cardNumber);
    ASSERT_TRUE(number.has_value());
    std::string digits;
    // The number may come grouped by spaces; they are dropped so that the length and the
    // characters are checked on the digits alone.
    for (char c : *number)
        if (c != ' ')
            digits.push_back(c);
    EXPECT_EQ(digits.size(), 16u) << "a card number of 16 digits";
    EXPECT_TRUE(std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }));
}

} // namespace
} // namespace hvk
