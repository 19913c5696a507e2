/*
 * Sorts an HTTP status number into one of ten kinds through a single function, classify, which the
 * constructor and the static questions except isBadRequest use, so an object and a static call
 * agree on a number. An object keeps the kind and drops the number: 200 and 204 give equal
 * objects. The separate ClientError enum keeps exact numbers for callers that need them.
 */
#pragma once
// `HttpStatusCode`: the class of an HTTP status number, and the questions callers ask about it.
// 401, 403, 404 and 408 are classes of their own, so `isClientError` is false for them.
#include <cstdint>
#include <functional>
#include <optional>

namespace hvk {

class HttpStatusCode {
public:
    enum Kind : std::uint8_t {
        informational,
        success,
        redirect,
        clientError,
        serverError,
        unauthorized,
        forbidden,
        notFound,
        timeout,
        unknown,
    };

    /// The client errors that features act on by number.
    enum class ClientError : std::int64_t {
        badRequest = 400,
        unauthorized = 401,
        forbidden = 403,
        notFound = 404,
        timeout = 408,
        actionFailure = 412,
        preconditionsFailure = 428,
    };
    /// The case with exactly that number; none for any other.
    static constexpr std::optional<ClientError> clientErrorWithRawValue(std::int64_t rawValue) {
        // The labels must match the enumerators: a new ClientError member is returned only once
        // its number is listed here. So 412 gives actionFailure, while 409 gives none.
        switch (rawValue) {
        case 400:
        case 401:
        case 403:
        case 404:
        case 408:
        case 412:
        case 428:
            return ClientError(rawValue);
        default:
            return std::nullopt;
        }
    }

    constexpr HttpStatusCode(Kind kind) noexcept // NOLINT: a class converts to its value
        : kind_(kind) {}
    constexpr explicit HttpStatusCode(std::int64_t statusCode) noexcept
        : kind_(classify(statusCode)) {}

    constexpr Kind kind() const noexcept { return kind_; }
    friend constexpr bool operator==(HttpStatusCode, HttpStatusCode) = default;

    static constexpr bool isSuccess(std::int64_t code) { return classify(code) == success; }
    static constexpr bool isClientError(std::int64_t code) { return classify(code) == clientError; }
    static constexpr bool isServerError(std::int64_t code) { return classify(code) == serverError; }
    static constexpr bool isUnauthorized(std::int64_t code) { return classify(code) == unauthorized; }
    static constexpr bool isForbidden(std::int64_t code) { return classify(code) == forbidden; }
    static constexpr bool isNotFound(std::int64_t code) { return classify(code) == notFound; }
    static constexpr bool isTimeout(std::int64_t code) { return classify(code) == timeout; }
    // Compares the number itself because 400 has no kind of its own; classify puts it in
    // clientError together with, say, 412.
    static constexpr bool isBadRequest(std::int64_t code) { return code == 400; }
    // Unknown numbers count as errors too, so 0, 99 and 600 give true, as does each 4xx and 5xx
    // number.
    static constexpr bool isError(std::int64_t code) {
        const Kind kind = classify(code);
        return kind != informational && kind != success && kind != redirect;
    }

private:
    static constexpr Kind classify(std::int64_t code) {
        if (code >= 100 && code <= 199)
            return informational;
        if (code >= 200 && code <= 299)
            return success;
        if (code >= 300 && code <= 399)
            return redirect;
        // The four singled-out numbers must be tested before the 4xx range, which would otherwise
        // take them: 404 gives notFound, while 410 goes on to clientError.
        switch (code) {
        case 401:
            return unauthorized;
        case 403:
            return forbidden;
        case 404:
            return notFound;
        case 408:
            return timeout;
        default:
            break;
        }
        if (code >= 400 && code <= 499)
            return clientError;
        if (code >= 500 && code <= 599)
            return serverError;
        return unknown;
    }

    Kind kind_;
};

} // namespace hvk

template <> struct std::hash<hvk::HttpStatusCode> {
    // Uses the same kind that equality compares, so equal objects hash alike, as unordered
    // containers need.
    std::size_t operator()(hvk::HttpStatusCode code) const noexcept { return std::size_t(code.kind()); }
};
