// The shared answer decoder and body encoder as the REST calls use them.
#include "json/DecodingError.h"
#include "json/JSONDecoder.h"
#include "json/JSONEncoder.h"

#include <gtest/gtest.h>

#include <optional>

namespace hvk {
namespace {

struct Dated {
    std::optional<Date> valueDate;
    static constexpr auto codingKeys = json::keys(json::key("valueDate", &Dated::valueDate));
};

Date decodeDate(std::string_view text) {
    return *JSONDecoder::shared()
                .decode<Dated>(std::string(R"({"value_date": )") + std::string(text) + "}")
                .valueDate;
}

TEST(SharedJSONCoding, ReadsTheThreeDateForms) {
    struct Row {
        const char* json;
        double since1970;
    };
    for (const Row& row :
         {Row{"\"2024-03-01T12:30:00.123Z\"", 1709296200.123}, Row{"\"2024-03-01T12:30:00Z\"", 1709296200},
          Row{"\"2024-03-01T13:30:00+01:00\"", 1709296200}, Row{"\"2024-03-01\"", 1709251200}}) {
        EXPECT_NEAR(decodeDate(row.json).timeIntervalSince1970(), row.since1970, 1e-6) << row.json;
    }
}

TEST(SharedJSONCoding, OtherDateTextsAndNumbersFail) {
    try {
        decodeDate("\"01.03.2024\"");
        ADD_FAILURE() << "decoded";
    } catch (const DecodingError& error) {
        EXPECT_EQ(error.kind(), DecodingError::Kind::dataCorrupted);
        EXPECT_EQ(error.debugDescription(), "Invalid date: 01.03.2024");
    }
    try {
        decodeDate("1709296200");
        ADD_FAILURE() << "decoded";
    } catch (const DecodingError& error) {
        EXPECT_EQ(error.kind(), DecodingError::Kind::typeMismatch);
        EXPECT_EQ(error.debugDescription().find("Invalid date"), std::string::npos);
    }
}

TEST(SharedJSONCoding, EncodedDatesAndKeysComeBack) {
    Dated value{Date::fromTimeIntervalSince1970(1709296200.75)};
    const std::string json = JSONEncoder::shared().encode(value);
    EXPECT_EQ(json, R"({"valueDate":"2024-03-01T12:30:00Z"})");
    EXPECT_EQ(JSONDecoder::shared().decode<Dated>(json).valueDate->timeIntervalSince1970(), 1709296200);
    EXPECT_EQ(&JSONDecoder::shared(), &JSONDecoder::shared());
    EXPECT_EQ(&JSONEncoder::shared(), &JSONEncoder::shared());
}

} // namespace
} // namespace hvk
