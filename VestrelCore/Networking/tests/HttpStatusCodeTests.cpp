#include "VestrelCore/Networking/HttpStatusCode.h"

#include <gtest/gtest.h>

namespace hvk {
namespace {

using H = HttpStatusCode;

struct StatusRow {
    std::int64_t code;
    H::Kind kind;
};

TEST(HttpStatusCode, ClassifiesEveryRangeAtItsEnds) {
    const StatusRow rows[] = {
        {-1, H::unknown},        {0, H::unknown},
        {99, H::unknown},        {100, H::informational},
        {199, H::informational}, {200, H::success},
        {299, H::success},       {300, H::redirect},
        {399, H::redirect},      {400, H::clientError},
        {401, H::unauthorized},  {402, H::clientError},
        {403, H::forbidden},     {404, H::notFound},
        {405, H::clientError},   {408, H::timeout},
        {412, H::clientError},   {428, H::clientError},
        {499, H::clientError},   {500, H::serverError},
        {599, H::serverError},   {600, H::unknown},
        {99999, H::unknown},     {std::numeric_limits<std::int64_t>::min(), H::unknown},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(H(row.code), H(row.kind)) << row.code;
        EXPECT_EQ(H::isSuccess(row.code), row.kind == H::success) << row.code;
        EXPECT_EQ(H::isClientError(row.code), row.kind == H::clientError) << row.code;
        EXPECT_EQ(H::isServerError(row.code), row.kind == H::serverError) << row.code;
        EXPECT_EQ(H::isUnauthorized(row.code), row.kind == H::unauthorized) << row.code;
        EXPECT_EQ(H::isForbidden(row.code), row.kind == H::forbidden) << row.code;
        EXPECT_EQ(H::isNotFound(row.code), row.kind == H::notFound) << row.code;
        EXPECT_EQ(H::isTimeout(row.code), row.kind == H::timeout) << row.code;
        EXPECT_EQ(H::isBadRequest(row.code), row.code == 400) << row.code;
        EXPECT_EQ(H::isError(row.code), row.code < 100 || row.code > 399) << row.code;
    }
}

TEST(HttpStatusCode, IsErrorOnlyOutsideOneToThreeHundreds) {
    for (std::int64_t code = -5; code <= 1000; ++code)
        EXPECT_EQ(H::isError(code), !(code >= 100 && code <= 399)) << code;
}

TEST(HttpStatusCode, ClientErrorFromExactNumbersOnly) {
    using C = H::ClientError;
    const std::pair<std::int64_t, std::optional<C>> rows[] = {
        {400, C::badRequest},
        {401, C::unauthorized},
        {403, C::forbidden},
        {404, C::notFound},
        {408, C::timeout},
        {412, C::actionFailure},
        {428, C::preconditionsFailure},
        {399, std::nullopt},
        {402, std::nullopt},
        {405, std::nullopt},
        {409, std::nullopt},
        {413, std::nullopt},
        {427, std::nullopt},
        {429, std::nullopt},
        {0, std::nullopt},
    };
    for (const auto& [raw, expected] : rows)
        EXPECT_EQ(H::clientErrorWithRawValue(raw), expected) << raw;
    static_assert(H(std::int64_t(412)) == H::clientError);
}

} // namespace
} // namespace hvk
