/*
 * Checks how the three shared formatters and a few custom-built ones turn text into dates and
 * back. Tables of cases state, for one text or instant, what each shared formatter must give, and
 * loops run every row through all three. Reading gives an optional that is empty for refused text,
 * while writing gives a string that is empty for a date that is not finite. A parameterized test
 * then runs the date and time code against JSON case files from the test data folder.
 */
#include "foundation/ISO8601DateFormatter.h"
#include "testmain/TestPaths.h"

#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

using namespace hvk;

namespace {

using Formatter = ISO8601DateFormatter;

// 2024-03-01T12:30:00Z
constexpr double march1st = 1709296200.0;

Date at1970(double seconds) {
    return Date::fromTimeIntervalSince1970(seconds);
}

// One text with the result each shared formatter must give. An empty optional means that formatter
// has to refuse the text, not that the result is left unchecked.
struct ReadCase {
    const char* text;
    std::optional<double> fractional; // seconds since 1970, or none
    std::optional<double> internet;
    std::optional<double> full;
};

// The forms are exclusive: a fraction is required by one formatter and refused by the next.
// Offsets are subtracted, so 13:30 at +01:00 and 07:00 at -05:30 both name 12:30 GMT. A full date
// is midnight GMT, which is why 2024-03-01 is march1st less 12.5 hours.
TEST(ISO8601DateFormatterTest, SharedFormattersReadTheirOwnFormsOnly) {
    const ReadCase cases[] = {
        {"2024-03-01T12:30:00.123Z", march1st + 0.123, std::nullopt, std::nullopt},
        {"2024-03-01T12:30:00.5+01:00", march1st - 3600 + 0.5, std::nullopt, std::nullopt},
        {"2024-03-01T12:30:00Z", std::nullopt, march1st, std::nullopt},
        {"2024-03-01T13:30:00+01:00", std::nullopt, march1st, std::nullopt},
        {"2024-03-01T07:00:00-05:30", std::nullopt, march1st, std::nullopt},
        {"2024-03-01", std::nullopt, std::nullopt, march1st - 12.5 * 3600},
        {"2024-02-29", std::nullopt, std::nullopt, march1st - 36.5 * 3600},
        {"01.03.2024", std::nullopt, std::nullopt, std::nullopt},
        {"2024-13-01", std::nullopt, std::nullopt, std::nullopt},
        {"2024-02-30", std::nullopt, std::nullopt, std::nullopt},
        {"2023-02-29", std::nullopt, std::nullopt, std::nullopt},
        {"2024-03-01T12:30:00Zjunk", std::nullopt, std::nullopt, std::nullopt},
        {"2024-03-01T12:30:00", std::nullopt, std::nullopt, std::nullopt},
        {"2024-03-01T12:30Z", std::nullopt, std::nullopt, std::nullopt},
        {"2024-03-01T12:30:00.Z", std::nullopt, std::nullopt, std::nullopt},
        {"2024-03-01T12:30:00+0100", std::nullopt, std::nullopt, std::nullopt},
        {"2024-03-01 12:30:00Z", std::nullopt, std::nullopt, std::nullopt},
        {"", std::nullopt, std::nullopt, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // Pairs each formatter with its column of the row. Pointers are stored so that the shared
        // objects themselves are used, not copies.
        const std::pair<const Formatter*, std::optional<double>> expectations[] = {
            {&Formatter::withFractionalSeconds(), c.fractional},
            {&Formatter::internetDateTime(), c.internet},
            {&Formatter::fullDate(), c.full},
        };
        for (const auto& [formatter, expected] : expectations) {
            const auto date = formatter->date(c.text);
            // Stops the whole test on a mismatch, because the next step dereferences the date
            // whenever a value is expected.
            ASSERT_EQ(date.has_value(), expected.has_value());
            if (expected) {
                // Near 1.7e9 neighbouring doubles lie about 2.4e-7 apart, so a fraction such as
                // 0.123 is not held exactly and needs a tolerance.
                EXPECT_NEAR(date->timeIntervalSince1970(), *expected, 1e-6);
            }
        }
    }
}

// The fractional form rounds to milliseconds and carries: 0.9996 past 12:30:00 becomes
// 12:30:01.000. The whole-second form rounds down instead and stays at 12:30:00. Down means
// towards the past before 1970 as well, so -0.5 is written as 23:59:59 of the day before.
TEST(ISO8601DateFormatterTest, WritesInGmt) {
    struct Case {
        double since1970;
        const char* fractional;
        const char* internet;
        const char* full;
    };
    const Case cases[] = {
        {march1st + 0.25, "2024-03-01T12:30:00.250Z", "2024-03-01T12:30:00Z", "2024-03-01"},
        {march1st + 0.123, "2024-03-01T12:30:00.123Z", "2024-03-01T12:30:00Z", "2024-03-01"},
        {march1st + 0.9996, "2024-03-01T12:30:01.000Z", "2024-03-01T12:30:00Z", "2024-03-01"},
        {0, "1970-01-01T00:00:00.000Z", "1970-01-01T00:00:00Z", "1970-01-01"},
        {-0.5, "1969-12-31T23:59:59.500Z", "1969-12-31T23:59:59Z", "1969-12-31"},
        {951782400, "2000-02-29T00:00:00.000Z", "2000-02-29T00:00:00Z", "2000-02-29"},
        {253402300799, "9999-12-31T23:59:59.000Z", "9999-12-31T23:59:59Z", "9999-12-31"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.since1970);
        EXPECT_EQ(Formatter::withFractionalSeconds().string(at1970(c.since1970)), c.fractional);
        EXPECT_EQ(Formatter::internetDateTime().string(at1970(c.since1970)), c.internet);
        EXPECT_EQ(Formatter::fullDate().string(at1970(c.since1970)), c.full);
    }
}

TEST(ISO8601DateFormatterTest, RoundTripsThroughEachForm) {
    // Whole seconds only, since the internet form drops fractions and could not return an equal
    // date otherwise. The values cover a time before 1970, the epoch, the last second of its day
    // and the start of 2100.
    for (const double t : {-1234567.0, 0.0, 86399.0, march1st, 4102444800.0}) {
        const Date date = at1970(t);
        EXPECT_EQ(Formatter::internetDateTime().date(Formatter::internetDateTime().string(date)), date);
        EXPECT_EQ(Formatter::withFractionalSeconds().date(Formatter::withFractionalSeconds().string(date)),
                  date);
    }
}

TEST(ISO8601DateFormatterTest, CompactOptionsDropSeparators) {
    using O = Formatter::Option;
    // Without the separator options the same fields are written and read with no dashes or colons,
    // in the offset too.
    const Formatter compact(O::withYear | O::withMonth | O::withDay | O::withTime | O::withTimeZone);
    EXPECT_EQ(compact.string(at1970(march1st)), "20240301T123000Z");
    EXPECT_EQ(compact.date("20240301T133000+0100"), at1970(march1st));
    // The options bind reading as strictly as writing, so a text with separators is refused here.
    EXPECT_FALSE(compact.date("2024-03-01T12:30:00Z"));
    const Formatter timeOnly(O::withFullTime);
    // With only the time options the day is dropped on writing. Reading has to supply one, so
    // midnight comes back as 946684800.
    EXPECT_EQ(timeOnly.string(at1970(march1st)), "12:30:00Z");
    EXPECT_EQ(timeOnly.date("00:00:00Z"), at1970(946684800)); // read on 2000-01-01
}

// NaN and infinity have no calendar fields, so the result is an empty string rather than some
// made-up date.
TEST(ISO8601DateFormatterTest, NonFiniteDatesWriteNothing) {
    EXPECT_EQ(Formatter::internetDateTime().string(
                  Date::fromTimeIntervalSinceReferenceDate(std::numeric_limits<double>::quiet_NaN())),
              "");
    EXPECT_EQ(Formatter::fullDate().string(
                  Date::fromTimeIntervalSinceReferenceDate(std::numeric_limits<double>::infinity())),
              "");
}

// RFC 3339 validity cases: a date-time is valid when the fractional or the plain internet formatter
// reads it; a full-date when the full-date formatter does; a time when a time-only formatter does.
class RFC3339Cases : public ::testing::TestWithParam<const char*> {};

// The parameter is the name of a JSON file holding groups of tests, each with data, a valid flag
// and a description. It also selects the formatters that decide whether a text counts as read.
TEST_P(RFC3339Cases, ValidityMatches) {
    const std::filesystem::path path = std::filesystem::path(hvk::testDataDir()) / "dates" / GetParam();
    std::ifstream file(path);
    // A file that cannot be opened skips the test instead of failing it, so a run without the test
    // data still passes.
    if (!file)
        GTEST_SKIP() << "no test data at " << path;
    std::stringstream buffer;
    buffer << file.rdbuf();
    rapidjson::Document doc;
    doc.Parse(buffer.str().c_str(), buffer.str().size());
    ASSERT_FALSE(doc.HasParseError());

    using O = Formatter::Option;
    const std::string name = GetParam();
    std::vector<Formatter> readers;
    // A date-time or a time may or may not carry a fraction, and each formatter reads just one of
    // the two forms, so both kinds need a pair of readers. The last branch serves time.json.
    if (name == "date-time.json") {
        readers = {Formatter::withFractionalSeconds(), Formatter::internetDateTime()};
    } else if (name == "date.json") {
        readers = {Formatter::fullDate()};
    } else {
        readers = {Formatter(O::withFullTime), Formatter(O::withFullTime | O::withFractionalSeconds)};
    }
    int checked = 0;
    for (const auto& group : doc.GetArray()) {
        for (const auto& test : group["tests"].GetArray()) {
            // Entries whose data is a number, null or another type are passed over, as a formatter
            // takes text only.
            if (!test["data"].IsString())
                continue;
            // The length is passed along so that a zero character inside the text does not cut it
            // short.
            const std::string text(test["data"].GetString(), test["data"].GetStringLength());
            bool read = false;
            for (const auto& reader : readers)
                read = read || reader.date(text).has_value();
            EXPECT_EQ(read, test["valid"].GetBool()) << test["description"].GetString() << ": " << text;
            ++checked;
        }
    }
    // Keeps the test from passing when the loops found next to nothing to compare.
    EXPECT_GT(checked, 20);
}

INSTANTIATE_TEST_SUITE_P(Files, RFC3339Cases, ::testing::Values("date-time.json", "date.json", "time.json"));

// Second 60 is accepted and gives the same instant as the following midnight. With an offset,
// 15:59:60 at -08:00 is 23:59:60 GMT and so lands on that instant too.
TEST(ISO8601DateFormatterTest, LeapSecondIsTheNextInstant) {
    const auto leap = Formatter::internetDateTime().date("1998-12-31T23:59:60Z");
    ASSERT_TRUE(leap);
    EXPECT_EQ(leap, Formatter::internetDateTime().date("1999-01-01T00:00:00Z"));
    EXPECT_EQ(Formatter::internetDateTime().date("1998-12-31T15:59:60-08:00"), leap);
}

} // namespace
