#pragma once
// How every back-end call is composed and sent: the request builder with its header steps, the
// request helpers (each returns a changed copy), and the publishers that send a request and check
// its answer. A non-2xx answer fails with the `APIError` of its body, or with the decoding error
// when the body is no `APIError`.
#include "foundation/Data.h"
#include "foundation/Error.h"
#include "foundation/URL.h"
#include "net/HTTPHeaders.h"
#include "net/URLError.h"
#include "net/URLRequest.h"
#include "net/URLResponse.h"
#include "net/URLSession.h"
#include "reactive/AnyPublisher.h"
#include "reactive/Completion.h"
#include "reactive/Sources.h"
#include "json/DecodingError.h"
#include "json/JSONDecoder.h"
#include "json/JSONEncoder.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace hvk {

enum class URLRequestMethod { get, post, put, delete_, head, patch };

/// "GET", "POST", "PUT", "DELETE", "HEAD", "PATCH".
std::string_view rawValue(URLRequestMethod method);
/// The method with exactly that raw value (case sensitive); none for any other text.
std::optional<URLRequestMethod> urlRequestMethod(std::string_view rawValue);

/// `base` with `path` appended as path components (nothing for an empty path), the cache policy, a
/// 60-second time-out and the method; then the test back-end token, the CSRF token of `AppCore`
/// and the cookies of the shared storage for the URL.
URLRequest makeRequest(const URL& base, URLRequestMethod method, std::string_view path,
                       URLRequestCachePolicy cachePolicy = URLRequestCachePolicy::useProtocolCachePolicy);
/// `refresh` true reloads ignoring the local cache; false takes the protocol's default.
URLRequest makeRequest(const URL& base, URLRequestMethod method, std::string_view path, bool refresh);

/// Test back-end only: "Authorization: Bearer <token>" once a token was made; else unchanged.
URLRequest addingAuthorizationHeader(const URLRequest& request);
/// "X-CSRF-TOKEN"; unchanged for an empty token.
URLRequest addingCSRFTokenHeader(const URLRequest& request, std::string_view token);
/// The cookie header of the shared storage's cookies for the URL; unchanged without URL or cookies.
URLRequest addingCookieHeaders(const URLRequest& request);
/// "X-CSRFT759" = the cookie "CSRFT759-S"; unchanged when that cookie is empty.
URLRequest addingCSRFT759Header(const URLRequest& request);
/// Adds the configured tenant to "x-tenant"; unchanged without a tenant.
URLRequest addingTenantHeader(const URLRequest& request);
/// Headers of the same name are replaced.
URLRequest addingHeaders(const URLRequest& request, const std::map<std::string, std::string>& headers);
URLRequest addingHeader(const URLRequest& request, std::string_view name, std::string_view value);
URLRequest settingMethod(const URLRequest& request, URLRequestMethod method);
/// Adds "Content-Type: application/json; charset=utf-8" only.
URLRequest withJSONContentType(const URLRequest& request);
/// The form-encoded parameters as body, with their content type; no body when none result.
URLRequest withFormBody(const URLRequest& request,
                        const std::map<std::string, std::string, std::less<>>& parameters);
URLRequest withBody(const URLRequest& request, std::string_view text);

/// Adds the JSON content type and sets the body to `body` encoded with `encoder`. A body that
/// does not encode throws the `EncodingError` (it is never sent without its body); the request
/// helpers of `VeslApi` and `requestPublisher` turn that into the failure of the call.
template <class Body>
URLRequest withJSONBody(const URLRequest& request, const Body& body,
                        const JSONEncoder& encoder = JSONEncoder::shared()) {
    auto encoded = encoder.encode(body);
    auto copy = withJSONContentType(request);
    copy.body = dataFromString(encoded);
    return copy;
}
/// The body encoded by any encoder with `encode(value) -> std::string`; no header added.
template <class Body, class Encoder>
URLRequest withEncodedBody(const URLRequest& request, const Body& body, const Encoder& encoder) {
    auto copy = request;
    copy.body = dataFromString(encoder.encode(body));
    return copy;
}

/// The raw result of a data task: the answer's bytes and the answer.
struct DataAndResponse {
    Data data;
    std::shared_ptr<const URLResponse> response;
};

/// One data task per subscription, delivered where the session delivers; cancelling the
/// subscription cancels the task.
AnyPublisher<DataAndResponse, URLError> dataTaskPublisher(const std::shared_ptr<URLSession>& session,
                                                          const URLRequest& request);
/// GET requests to http(s) URLs share one task while it runs (keyed by the whole URL); every
/// other request, and a GET that reloads ignoring the cache, gets a task of its own.
AnyPublisher<DataAndResponse, URLError> sharedDataTaskPublisher(const std::shared_ptr<URLSession>& session,
                                                                const URLRequest& request);
/// How many shared GET entries the session's in-flight table holds.
std::size_t inFlightCount(const URLSession& session);

namespace detail {
/// The check of the decoded publisher: a 404 drops the cached answer, a non-2xx status throws the
/// decoded `APIError` (or the decoding error), a 2xx stores the cookies; the data passes on.
Data validate(const DataAndResponse& result, const URLRequest& request, const URLSession& session,
              const JSONDecoder& decoder);
/// The check of the void and data publishers: as `validate` without the cache removal; an answer
/// that is not HTTP throws `APIError::general()`.
Data validateData(const DataAndResponse& result);
/// Rethrows what a check or decoding threw as the `Error` a publisher fails with.
[[noreturn]] void rethrowAsError(std::exception_ptr thrown);

template <class T> T decodeData(const JSONDecoder& decoder, const Data& data) {
    return decoder.template decode<T>(
        std::string_view(reinterpret_cast<const char*>(data.data()), data.size()));
}
} // namespace detail

/// Sends the request (GETs shared in flight), validates the answer and decodes the output.
template <class T>
AnyPublisher<T, Error> decodedPublisher(const URLRequest& request, const std::shared_ptr<URLSession>& session,
                                        const JSONDecoder& decoder = JSONDecoder::shared()) {
    return sharedDataTaskPublisher(session, request)
        .tryMap([request, session, decoder](const DataAndResponse& result) -> T {
            try {
                auto data = detail::validate(result, request, *session, decoder);
                return detail::decodeData<T>(decoder, data);
            } catch (...) {
                detail::rethrowAsError(std::current_exception());
            }
        });
}
/// Sends the request as a plain task; one empty value on a 2xx answer.
AnyPublisher<Void, Error> voidPublisher(const URLRequest& request,
                                        const std::shared_ptr<URLSession>& session);
/// Sends the request as a plain task; the answer's bytes on a 2xx answer.
AnyPublisher<Data, Error> dataPublisher(const URLRequest& request,
                                        const std::shared_ptr<URLSession>& session);

/// GET of an absolute URL (built like every request); non-2xx answers fail, other data passes.
AnyPublisher<Data, Error> dataPublisher(const std::shared_ptr<URLSession>& session, const URL& url);
/// GET of an absolute URL whose 2xx answer is written into `directory` under the answer's
/// suggested file name (reduced to a safe base name); emits the file's URL. A missing name or a
/// target outside the folder fails with `FileWriteUnknownError`.
AnyPublisher<URL, Error> downloadPublisher(const std::shared_ptr<URLSession>& session, const URL& url,
                                           std::string_view directory);

/// Builds the request when subscribed; an error thrown while building (an `EncodingError` of a
/// JSON body, say) fails the publisher instead of escaping the caller.
template <class Build, class Send> auto requestPublisher(Build build, Send send) -> decltype(send(build())) {
    using P = decltype(send(build()));
    return Deferred([build = std::move(build), send = std::move(send)]() -> P {
        std::optional<URLRequest> request;
        try {
            request.emplace(build());
        } catch (...) {
            try {
                detail::rethrowAsError(std::current_exception());
            } catch (const Error& error) {
                return Fail<typename P::OutputType>(error);
            }
        }
        return send(*request);
    });
}

} // namespace hvk
