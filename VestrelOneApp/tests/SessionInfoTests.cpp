#include "VestrelOneApp/Models/FuturaeAccount.h"
#include "VestrelOneApp/Models/FuturaeSessionInfo.h"
#include "VestrelOneApp/Models/SigningType.h"
#include "json/JSONDecoder.h"
#include "json/JSONEncoder.h"

#include <gtest/gtest.h>

#include <string>

namespace hvk {
namespace {

using SessionType = FuturaeSessionInfo::SessionType;

std::string session(const std::string& type, const std::string& extra = "") {
    return R"({"session_id":"s-1","user_id":"u-1","type":")" + type + R"(","timeout":1766000000.5)" + extra +
           "}";
}

FuturaeSessionInfo decoded(const std::string& json) {
    return JSONDecoder().decode<FuturaeSessionInfo>(json);
}

TEST(FuturaeSessionInfo, TheTypeIsUpperCasedBeforeItIsMatched) {
    const struct {
        const char* text;
        SessionType type;
    } cases[] = {
        {"TYPE_TRANSACTION_LOGIN", SessionType::login},
        {"Type_Transaction_Login", SessionType::login},
        {"type_transaction_payment", SessionType::payment},
        {"TYPE_TRANSACTION_MDM", SessionType::mdm},
        {"generic", SessionType::generic},
        {"TYPE_TRANSACTION_OTHER", SessionType::generic},
        {"", SessionType::generic},
        {"TYPE_TRANSACTION_LOGIN ", SessionType::generic},
    };
    for (const auto& c : cases)
        EXPECT_EQ(decoded(session(c.text)).type, c.type) << '"' << c.text << '"';
}

TEST(FuturaeSessionInfo, DecodesEveryFieldAndIgnoresOtherKeys) {
    auto info =
        decoded(R"({"user_id":"u-7","other":[1,2],"session_id":"s-7","type":"TYPE_TRANSACTION_PAYMENT",
        "timeout":1766000000,"extra_info":[{"key":"Amount","value":"CHF 12.00"},{}]})");
    EXPECT_EQ(info.sessionId, "s-7");
    EXPECT_EQ(info.userId, "u-7");
    EXPECT_EQ(info.type, SessionType::payment);
    EXPECT_EQ(info.timeout, 1766000000.0) << "a whole number is a time too";
    ASSERT_TRUE(info.extraInfo);
    ASSERT_EQ(info.extraInfo->size(), 2u);
    EXPECT_EQ((*info.extraInfo)[0],
              (std::map<std::string, std::string>{{"key", "Amount"}, {"value", "CHF 12.00"}}));
    EXPECT_TRUE((*info.extraInfo)[1].empty());
    EXPECT_EQ(decoded(session("generic")).timeout, 1766000000.5);
}

TEST(FuturaeSessionInfo, ExtraInfoOfAnyOtherShapeIsLeftOutWithoutFailing) {
    for (const char* extra : {"", R"(,"extra_info":null)", R"(,"extra_info":"Amount: 12")",
                              R"(,"extra_info":[1,2])", R"(,"extra_info":[{"key":1}])",
                              R"(,"extra_info":{"key":"value"})", R"(,"extra_info":[{"key":"a"},null])"}) {
        auto info = decoded(session("TYPE_TRANSACTION_MDM", extra));
        EXPECT_FALSE(info.extraInfo) << extra;
        EXPECT_EQ(info.type, SessionType::mdm) << extra;
        EXPECT_EQ(info.sessionId, "s-1") << extra;
    }
}

TEST(FuturaeSessionInfo, AMissingOrMistypedRequiredFieldFailsWithItsKey) {
    const struct {
        const char* json;
        const char* key;
    } cases[] = {
        {R"({"user_id":"u","type":"generic","timeout":1})", "session_id"},
        {R"({"session_id":"s","type":"generic","timeout":1})", "user_id"},
        {R"({"session_id":"s","user_id":"u","timeout":1})", "type"},
        {R"({"session_id":"s","user_id":"u","type":"generic"})", "timeout"},
        {R"({"session_id":"s","user_id":"u","type":"generic","timeout":"1"})", "timeout"},
        {R"({"session_id":7,"user_id":"u","type":"generic","timeout":1})", "session_id"},
        {R"({"session_id":"s","user_id":"u","type":null,"timeout":1})", "type"},
        {R"({"sessionId":"s","userId":"u","type":"generic","timeout":1})", "session_id"},
    };
    for (const auto& c : cases) {
        try {
            decoded(c.json);
            ADD_FAILURE() << "decoded: " << c.json;
        } catch (const DecodingError& error) {
            EXPECT_EQ(error.codingPath(), c.key) << error.description();
        }
    }
}

TEST(FuturaeSessionInfo, TextThatIsNoJSONObjectGivesADecodingError) {
    for (const char* text : {"", "{", "[]", "\"session\"", R"({"session_id":"s")", "null"})
        EXPECT_THROW(decoded(text), DecodingError) << text;
}

TEST(FuturaeSessionInfo, TheSessionTypeOnItsOwnMatchesItsRawValuesExactly) {
    EXPECT_EQ(sessionTypeFromRawValue("TYPE_TRANSACTION_LOGIN"), SessionType::login);
    EXPECT_EQ(sessionTypeFromRawValue("generic"), SessionType::generic);
    EXPECT_EQ(sessionTypeFromRawValue("type_transaction_login"), std::nullopt)
        << "although the session decoding accepts this text";
    EXPECT_EQ(sessionTypeFromRawValue("GENERIC"), std::nullopt);
    EXPECT_EQ(rawValue(SessionType::mdm), "TYPE_TRANSACTION_MDM");
    EXPECT_EQ(JSONDecoder().decode<SessionType>(R"("TYPE_TRANSACTION_PAYMENT")"), SessionType::payment);
    EXPECT_THROW(JSONDecoder().decode<SessionType>(R"("type_transaction_payment")"), DecodingError);
}

TEST(NotificationTypeTest, ValuesAreEqualByCaseAlone) {
    auto login = decoded(session("TYPE_TRANSACTION_LOGIN"));
    auto other = login;
    other.sessionId = "s-2";
    EXPECT_EQ(NotificationType(NotificationType::signing{login}),
              NotificationType(NotificationType::signing{other}));
    EXPECT_NE(NotificationType(NotificationType::signing{login}),
              NotificationType(NotificationType::webLogin{login}));
    EXPECT_NE(NotificationType(NotificationType::webLogin{login}),
              NotificationType(NotificationType::expired{}));
    EXPECT_EQ(std::hash<NotificationType>{}(NotificationType::signing{login}),
              std::hash<NotificationType>{}(NotificationType::signing{other}));
    EXPECT_EQ(NotificationType(NotificationType::webLogin{other}).session()->sessionId, "s-2");
    EXPECT_EQ(NotificationType(NotificationType::expired{}).session(), nullptr);
}

TEST(FuturaeAccountTest, EncodesDeviceIdFirstAndDecodesBothIdsOrFails) {
    const FuturaeAccount account{"device-1", "user-1"};
    const std::string json = JSONEncoder().encode(account);
    EXPECT_EQ(json, R"({"deviceId":"device-1","userId":"user-1"})");
    EXPECT_EQ(JSONDecoder().decode<FuturaeAccount>(json), account);
    EXPECT_THROW(JSONDecoder().decode<FuturaeAccount>(R"({"deviceId":"d"})"), DecodingError);
    EXPECT_THROW(JSONDecoder().decode<FuturaeAccount>(R"({"userId":"u"})"), DecodingError);
}

} // namespace
} // namespace hvk
