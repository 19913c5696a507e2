/*
 * Checks hotp and totp against published test values, and checks that arguments outside their
 * range are refused with an exception.
 */
#include "OneTimePassword.h"

#include <gtest/gtest.h>

#include <string>

namespace hvk::strongauth {
namespace {

TEST(OneTimePassword, HotpMatchesRfc4226AppendixD) {
    const std::string secret = "12345678901234567890";
    // The position in the array is the counter, so the order of the entries matters.
    const char* expected[] = {"755224", "287082", "359152", "969429", "338314",
                              "254676", "287922", "162583", "399871", "520489"};
    for (std::uint64_t counter = 0; counter < 10; ++counter)
        EXPECT_EQ(hotp(byteView(secret), counter), expected[counter]) << "counter " << counter;
}

TEST(OneTimePassword, TotpMatchesRfc6238AppendixB) {
    // The seeds are 20, 32 and 64 bytes long, the digest size of the hash each is used with. One
    // shared seed would not give these values.
    const std::string sha1Seed = "12345678901234567890";
    const std::string sha256Seed = "12345678901234567890123456789012";
    const std::string sha512Seed = "1234567890123456789012345678901234567890123456789012345678901234";
    struct Case {
        std::int64_t time;
        const char* sha1;
        const char* sha256;
        const char* sha512;
    };
    const Case cases[] = {
        {59, "94287082", "46119246", "90693936"},         {1111111109, "07081804", "68084774", "25091201"},
        {1111111111, "14050471", "67062674", "99943326"}, {1234567890, "89005924", "91819424", "93441116"},
        {2000000000, "69279037", "90698825", "38618901"}, {20000000000, "65353130", "77737706", "47863826"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(totp(byteView(sha1Seed), c.time, 8, OtpHash::sha1), c.sha1) << c.time;
        EXPECT_EQ(totp(byteView(sha256Seed), c.time, 8, OtpHash::sha256), c.sha256) << c.time;
        EXPECT_EQ(totp(byteView(sha512Seed), c.time, 8, OtpHash::sha512), c.sha512) << c.time;
    }
}

TEST(OneTimePassword, RefusesDigitCountsAndTimesOutsideTheRange) {
    const std::string secret = "12345678901234567890";
    // 5 and 10 lie just outside the accepted digit counts.
    EXPECT_THROW(hotp(byteView(secret), 0, 5), std::invalid_argument);
    EXPECT_THROW(hotp(byteView(secret), 0, 10), std::invalid_argument);
    // A step of 0 would mean dividing by zero.
    EXPECT_THROW(totp(byteView(secret), 10, 8, OtpHash::sha1, 0), std::invalid_argument);
    // Time 10 lies before the start time 20, which would give a negative step count.
    EXPECT_THROW(totp(byteView(secret), 10, 8, OtpHash::sha1, 30, 20), std::invalid_argument);
    // Leading zeros are kept: counter 1 of RFC 4226's secret with 9 digits.
    EXPECT_EQ(hotp(byteView(secret), 1, 9).size(), 9u);
}

} // namespace
} // namespace hvk::strongauth
