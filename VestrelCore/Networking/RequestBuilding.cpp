#include "VestrelCore/Networking/RequestBuilding.h"

#include "VestrelCore/Configuration/DefaultConfig.h"
#include "VestrelCore/Networking/APIError.h"
#include "VestrelCore/Networking/CookieStore.h"
#include "VestrelCore/Networking/HttpStatusCode.h"
#include "VestrelCore/Networking/JWT.h"
#include "VestrelCore/Networking/MutedLogger.h"
#include "VestrelCore/Networking/RequestBuildingContext.h"
#include "VestrelCore/Networking/TestBackendSettings.h"
#include "VestrelCore/Networking/URLQueryHelpers.h"
#include "VestrelCore/Storage/DataHelpers.h"

#include <array>
#include <cstdint>
#include <mutex>
#include <system_error>
#include <unordered_map>

namespace hvk {
namespace {

constexpr std::array<std::string_view, 6> methodNames{"GET", "POST", "PUT", "DELETE", "HEAD", "PATCH"};
constexpr TimeInterval requestTimeout = 60;

const HTTPURLResponse* httpResponse(const DataAndResponse& result) {
    return dynamic_cast<const HTTPURLResponse*>(result.response.get());
}

[[noreturn]] void throwAPIError(const JSONDecoder& decoder, const Data& body) {
    throw Error(detail::decodeData<APIError>(decoder, body));
}

// One table per session of the shared GET publishers in flight, keyed by the whole URL.
struct InFlightEntry {
    std::uint64_t id = 0;
    AnyPublisher<DataAndResponse, URLError> publisher;
};
struct InFlightTables {
    // Recursive: a task that answers at once leaves the table inside the join that started it.
    std::recursive_mutex mutex;
    std::unordered_map<const URLSession*, std::unordered_map<std::string, InFlightEntry>> tables;
    std::uint64_t nextId = 1;
};
InFlightTables& inFlight() {
    static InFlightTables tables;
    return tables;
}

void removeInFlight(const URLSession* session, const std::string& url, std::uint64_t id) {
    std::optional<InFlightEntry> removed; // released after the lock
    auto& state = inFlight();
    std::lock_guard lock(state.mutex);
    auto table = state.tables.find(session);
    if (table == state.tables.end())
        return;
    auto entry = table->second.find(url);
    if (entry != table->second.end() && entry->second.id == id) {
        removed = std::move(entry->second);
        table->second.erase(entry);
    }
    if (table->second.empty())
        state.tables.erase(table);
}

bool isShareable(const URLRequest& request) {
    if (!request.url || request.httpMethod != "GET")
        return false;
    auto scheme = request.url->scheme();
    if (!scheme || (*scheme != "http" && *scheme != "https"))
        return false;
    // A forced refresh must reach the network, never join a task that may answer from the cache.
    return request.cachePolicy != URLRequestCachePolicy::reloadIgnoringLocalCacheData;
}

} // namespace

std::string_view rawValue(URLRequestMethod method) {
    return methodNames[static_cast<std::size_t>(method)];
}

std::optional<URLRequestMethod> urlRequestMethod(std::string_view text) {
    for (std::size_t i = 0; i < methodNames.size(); ++i)
        if (methodNames[i] == text)
            return URLRequestMethod(i);
    return std::nullopt;
}

URLRequest makeRequest(const URL& base, URLRequestMethod method, std::string_view path,
                       URLRequestCachePolicy cachePolicy) {
    URL url = path.empty() ? base : base.appendingPathComponent(path);
    URLRequest request(std::move(url), cachePolicy, requestTimeout);
    request.httpMethod = std::string(rawValue(method));
    request = addingAuthorizationHeader(request);
    request = addingCSRFTokenHeader(request, currentCSRFToken());
    return addingCookieHeaders(request);
}

URLRequest makeRequest(const URL& base, URLRequestMethod method, std::string_view path, bool refresh) {
    return makeRequest(base, method, path,
                       refresh ? URLRequestCachePolicy::reloadIgnoringLocalCacheData
                               : URLRequestCachePolicy::useProtocolCachePolicy);
}

URLRequest addingAuthorizationHeader(const URLRequest& request) {
    if (!TestBackendSettings::current().signingKey)
        return request;
    auto token = JWTGenerator::token();
    if (!token)
        return request;
    return addingHeader(request, "Authorization", "Bearer " + *token);
}

URLRequest addingCSRFTokenHeader(const URLRequest& request, std::string_view token) {
    if (token.empty())
        return request;
    return addingHeader(request, "X-CSRF-TOKEN", token);
}

URLRequest addingCookieHeaders(const URLRequest& request) {
    if (!request.url)
        return request;
    auto copy = request;
    auto fields = HTTPCookie::requestHeaderFields(CookieStore::cookies(*request.url));
    for (const auto& [name, value] : fields.fields())
        copy.headers.set(name, value);
    return copy;
}

URLRequest addingCSRFT759Header(const URLRequest& request) {
    auto value = CookieStore::cookieValue(CookieStore::authenticationCsrfTokenCookie);
    if (value.empty())
        return request;
    return addingHeader(request, "X-CSRFT759", value);
}

URLRequest addingTenantHeader(const URLRequest& request) {
    auto tenant = DefaultConfig::shared().tenantId();
    if (!tenant)
        return request;
    auto copy = request;
    copy.addValue(*tenant, "x-tenant");
    return copy;
}

URLRequest addingHeaders(const URLRequest& request, const std::map<std::string, std::string>& headers) {
    auto copy = request;
    for (const auto& [name, value] : headers)
        copy.headers.set(name, value);
    return copy;
}

URLRequest addingHeader(const URLRequest& request, std::string_view name, std::string_view value) {
    auto copy = request;
    copy.headers.set(name, value);
    return copy;
}

URLRequest settingMethod(const URLRequest& request, URLRequestMethod method) {
    auto copy = request;
    copy.httpMethod = std::string(rawValue(method));
    return copy;
}

URLRequest withJSONContentType(const URLRequest& request) {
    auto copy = request;
    copy.addValue("application/json; charset=utf-8", "Content-Type");
    return copy;
}

URLRequest withFormBody(const URLRequest& request,
                        const std::map<std::string, std::string, std::less<>>& parameters) {
    auto copy = request;
    copy.addValue("application/x-www-form-urlencoded", "Content-Type");
    if (auto query = formEncodedQuery(parameters))
        copy.body = dataFromString(*query);
    return copy;
}

URLRequest withBody(const URLRequest& request, std::string_view text) {
    auto copy = request;
    copy.body = dataFromString(text);
    return copy;
}

AnyPublisher<DataAndResponse, URLError> dataTaskPublisher(const std::shared_ptr<URLSession>& session,
                                                          const URLRequest& request) {
    using Sub = SubscriberPtr<DataAndResponse, URLError>;
    struct TaskSubscription final : Subscription {
        std::mutex mutex;
        std::shared_ptr<URLSessionDataTask> task;
        bool cancelled = false;
        void cancel() override {
            std::shared_ptr<URLSessionDataTask> running;
            {
                std::lock_guard lock(mutex);
                if (cancelled)
                    return;
                cancelled = true;
                running = std::move(task);
            }
            if (running)
                running->cancel();
        }
        bool isCancelled() {
            std::lock_guard lock(mutex);
            return cancelled;
        }
    };
    return AnyPublisher<DataAndResponse, URLError>::create([session, request](Sub subscriber) {
        auto subscription = std::make_shared<TaskSubscription>();
        subscriber->receiveSubscription(subscription);
        if (subscription->isCancelled())
            return;
        auto task = session->dataTask(request, [subscriber, subscription](DataTaskResult result) {
            if (subscription->isCancelled())
                return;
            {
                std::lock_guard lock(subscription->mutex);
                subscription->task.reset();
            }
            if (result.error) {
                subscriber->receiveCompletion(Completion<URLError>::failure(*result.error));
                return;
            }
            subscriber->receiveValue(DataAndResponse{std::move(result.data), std::move(result.response)});
            subscriber->receiveCompletion(Completion<URLError>::finished());
        });
        {
            std::lock_guard lock(subscription->mutex);
            if (subscription->cancelled)
                return;
            subscription->task = task;
        }
        task->resume();
    });
}

AnyPublisher<DataAndResponse, URLError> sharedDataTaskPublisher(const std::shared_ptr<URLSession>& session,
                                                                const URLRequest& request) {
    if (!isShareable(request))
        return dataTaskPublisher(session, request);
    // A subscriber joins the running task under the table's lock, and the task leaves the table as
    // its answer arrives, before the answer is handed on: so a subscriber either joins in time for
    // the answer or starts a task of its own. One that joined while the answer was being handed on
    // got only the task's end, with neither answer nor error.
    return AnyPublisher<DataAndResponse, URLError>::create(
        [session, request](SubscriberPtr<DataAndResponse, URLError> subscriber) {
            const URLSession* key = session.get();
            std::string url = request.url->absoluteString();
            std::string last = request.url->lastPathComponent();
            auto& state = inFlight();
            std::lock_guard lock(state.mutex);
            auto& table = state.tables[key];
            if (auto found = table.find(url); found != table.end()) {
                debugDiagnostic([&] { return "NETPERF: Reusing publisher for " + last; });
                auto shared = found->second.publisher;
                shared.subscribe(std::move(subscriber));
                return;
            }
            std::uint64_t id = state.nextId++;
            PublisherEvents<DataAndResponse, URLError> events;
            events.receiveOutput = [key, url, id](const DataAndResponse&) { removeInFlight(key, url, id); };
            events.receiveCompletion = [key, url, last, id](const Completion<URLError>&) {
                debugDiagnostic([&] { return "NETPERF: Completed " + last; });
                removeInFlight(key, url, id);
            };
            events.receiveCancel = [key, url, last, id] {
                debugDiagnostic([&] { return "NETPERF: Canceled " + last; });
                removeInFlight(key, url, id);
            };
            auto shared = dataTaskPublisher(session, request).handleEvents(std::move(events)).share();
            table.insert_or_assign(url, InFlightEntry{id, shared});
            shared.subscribe(std::move(subscriber));
        });
}

std::size_t inFlightCount(const URLSession& session) {
    auto& state = inFlight();
    std::lock_guard lock(state.mutex);
    auto table = state.tables.find(&session);
    return table == state.tables.end() ? 0 : table->second.size();
}

namespace detail {

Data validate(const DataAndResponse& result, const URLRequest& request, const URLSession& session,
              const JSONDecoder& decoder) {
    auto* http = httpResponse(result);
    if (!http)
        return result.data;
    if (HttpStatusCode(http->statusCode).kind() == HttpStatusCode::notFound)
        if (const auto& cache = session.configuration().urlCache)
            cache->removeCachedResponse(request);
    if (!HttpStatusCode::isSuccess(http->statusCode))
        throwAPIError(decoder, result.data);
    CookieStore::storeCookies(*http);
    return result.data;
}

Data validateData(const DataAndResponse& result) {
    auto* http = httpResponse(result);
    if (!http)
        throw Error(APIError::general());
    if (!HttpStatusCode::isSuccess(http->statusCode))
        throwAPIError(JSONDecoder::shared(), result.data);
    CookieStore::storeCookies(*http);
    return result.data;
}

void rethrowAsError(std::exception_ptr thrown) {
    try {
        std::rethrow_exception(thrown);
    } catch (const Error&) {
        throw;
    } catch (const DecodingError& error) {
        throw Error(error);
    } catch (const EncodingError& error) {
        throw Error(error);
    } catch (const FileWriteUnknownError& error) {
        throw Error(error);
    } catch (const std::system_error& error) {
        throw Error(error);
    } catch (const std::exception& error) {
        throw Error(std::runtime_error(error.what()));
    } catch (...) {
        throw Error(std::runtime_error("unknown failure"));
    }
}

} // namespace detail

AnyPublisher<Void, Error> voidPublisher(const URLRequest& request,
                                        const std::shared_ptr<URLSession>& session) {
    return dataTaskPublisher(session, request).tryMap([](const DataAndResponse& result) -> Void {
        try {
            detail::validateData(result);
            return Void{};
        } catch (...) {
            detail::rethrowAsError(std::current_exception());
        }
    });
}

AnyPublisher<Data, Error> dataPublisher(const URLRequest& request,
                                        const std::shared_ptr<URLSession>& session) {
    return dataTaskPublisher(session, request).tryMap([](const DataAndResponse& result) -> Data {
        try {
            return detail::validateData(result);
        } catch (...) {
            detail::rethrowAsError(std::current_exception());
        }
    });
}

AnyPublisher<Data, Error> dataPublisher(const std::shared_ptr<URLSession>& session, const URL& url) {
    return Deferred([session, url] {
        return dataTaskPublisher(session, makeRequest(url, URLRequestMethod::get, ""))
            .tryMap([](const DataAndResponse& result) -> Data {
                try {
                    auto* http = httpResponse(result);
                    if (http && !HttpStatusCode::isSuccess(http->statusCode))
                        throwAPIError(JSONDecoder::shared(), result.data);
                    return result.data;
                } catch (...) {
                    detail::rethrowAsError(std::current_exception());
                }
            });
    });
}

AnyPublisher<URL, Error> downloadPublisher(const std::shared_ptr<URLSession>& session, const URL& url,
                                           std::string_view directory) {
    return Deferred([session, url, directory = std::string(directory)] {
        return dataTaskPublisher(session, makeRequest(url, URLRequestMethod::get, ""))
            .tryMap([directory](const DataAndResponse& result) -> URL {
                try {
                    auto* http = httpResponse(result);
                    if (!http || !HttpStatusCode::isSuccess(http->statusCode))
                        throwAPIError(JSONDecoder::shared(), result.data);
                    // The suggested name comes from the server: only a safe base name is used, and
                    // the write refuses a target outside the folder.
                    auto name = http->suggestedFilename();
                    if (!name)
                        throw FileWriteUnknownError();
                    return writeData(result.data, directory, *name);
                } catch (...) {
                    detail::rethrowAsError(std::current_exception());
                }
            });
    });
}

} // namespace hvk
