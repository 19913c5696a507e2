/*
 * Checks the text codes of three enums against tables of enumerators and raw values. A shared
 * template runs each table through decoding, encoding and direct lookup, then tries input that
 * must be refused. The individual tests supply the tables and add what is particular to their
 * enum, such as the number of cases or a separate display text.
 */
#include "VestrelCore/Models/SanityValue.h"
#include "VestrelCore/Models/SortingOrder.h"
#include "VestrelCore/Models/TimePeriod.h"

#include "ModelsTestSupport.h"

#include <gtest/gtest.h>

#include <sstream>

namespace hvk {
namespace {

using fixtures::decoded;
using fixtures::encoded;

// Expects raw values with at least one upper-case letter: the lower-case copy must be refused,
// which could not hold for a text that lowering leaves unchanged.
template <class E> void expectExactRawValues(const std::vector<std::pair<E, std::string>>& table) {
    for (const auto& [value, raw] : table) {
        SCOPED_TRACE(raw);
        EXPECT_EQ(decoded<E>("\"" + raw + "\""), value);
        EXPECT_EQ(encoded(value), "\"" + raw + "\"");
        EXPECT_EQ(json::enumFromRawValue<E>(raw), value);
        // The cast to unsigned char below is needed because std::tolower is undefined for negative
        // char values other than EOF.
        std::string lower = raw;
        for (auto& c : lower)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        EXPECT_EQ(json::enumFromRawValue<E>(lower), std::nullopt);
        EXPECT_THROW(decoded<E>("\"" + lower + "\""), DecodingError);
    }
    EXPECT_EQ(json::enumFromRawValue<E>(""), std::nullopt);
    // A number is the wrong JSON type and gives typeMismatch, whereas the unknown string further
    // down has the right type and gives dataCorrupted. ADD_FAILURE is reached only if nothing was
    // thrown.
    try {
        decoded<E>("1");
        ADD_FAILURE() << "a number decoded";
    } catch (const DecodingError& error) {
        EXPECT_EQ(error.kind(), DecodingError::Kind::typeMismatch);
    }
    try {
        decoded<E>("\"NOT_A_CODE\"");
        ADD_FAILURE() << "an unknown code decoded";
    } catch (const DecodingError& error) {
        EXPECT_EQ(error.kind(), DecodingError::Kind::dataCorrupted);
    }
}

TEST(SanityValue, NineCodesInOrderWithExactRawValues) {
    // The enum is named explicitly because E cannot be deduced from a braced list.
    expectExactRawValues<SanityValue>({
        {SanityValue::dataComplete, "DATA_COMPLETE"},
        {SanityValue::optionalDataMissing, "OPTIONAL_DATA_MISSING"},
        {SanityValue::custodyAccountIdMissing, "CUSTODY_ACCOUNT_ID_MISSING"},
        {SanityValue::accountIdMissing, "ACCOUNT_ID_MISSING"},
        {SanityValue::incompleteOperation, "INCOMPLETE_OPERATION"},
        {SanityValue::incompleteData, "INCOMPLETE_DATA"},
        {SanityValue::orderIdentificationMissing, "ORDER_IDENTIFICATION_MISSING"},
        {SanityValue::userMessageMissing, "USER_MESSAGE_MISSING"},
        {SanityValue::technicalIdMissing, "TECHNICAL_ID_MISSING"},
    });
    EXPECT_EQ(json::RawValues<SanityValue>::cases.size(), 9u);
    // Index 8 is the last of nine, so a code added or moved behind it is noticed.
    EXPECT_EQ(json::RawValues<SanityValue>::cases[8].first, SanityValue::technicalIdMissing);
}

TEST(SortingOrder, RawValues) {
    expectExactRawValues<SortingOrder>(
        {{SortingOrder::ascending, "ASC"}, {SortingOrder::descending, "DESC"}});
}

TEST(TimePeriod, RawValuesAndTextForm) {
    expectExactRawValues<TimePeriod>(
        {{TimePeriod::day, "DAY"}, {TimePeriod::month, "MONTH"}, {TimePeriod::year, "YEAR"}});
    // The display text is lower case and differs from the raw value: day encodes as "DAY" but
    // streams as "day", giving "transactions/day".
    const std::pair<TimePeriod, const char*> texts[] = {
        {TimePeriod::day, "day"}, {TimePeriod::month, "month"}, {TimePeriod::year, "year"}};
    for (const auto& [period, text] : texts) {
        EXPECT_EQ(description(period), text);
        std::ostringstream out;
        out << "transactions/" << period;
        EXPECT_EQ(out.str(), std::string("transactions/") + text);
    }
}

} // namespace
} // namespace hvk
