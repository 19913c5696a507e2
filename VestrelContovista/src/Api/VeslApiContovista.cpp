/*
 * Offers the finance-manager calls in two forms: live requests to the back-end, and answers read
 * from JSON files in a bundle. The live calls give `currentVersionRequest` a function that builds
 * the request from a base address, adding the theme to the query and then the path. The address
 * check is apart from these: it builds its own request on the version 2 base and yields no data.
 * The offline calls, except that check, share one function that finds the file and decodes it, so
 * a missing bundle or file becomes a failed publisher.
 */
#include "VestrelContovista/Api/VeslApiContovista.h"

#include "VestrelCore/Networking/PathSegments.h"
#include "VestrelCore/Networking/RequestBuilding.h"
#include "VestrelCore/Networking/URLQueryHelpers.h"
#include "reactive/Sources.h"
#include "ui/Appearance.h"

#include <utility>

namespace hvk {

// The colour scheme is read on each call, so a request carries the theme in force when it is
// built. Whatever is not dark counts as light: a base ending in "/api" becomes "/api?theme=light".
URL appendingTheme(const URL& url) {
    const bool dark = CurrentAppearance::colorScheme() == ColorScheme::dark;
    return appendingQueryParameters(url, {{"theme", dark ? "dark" : "light"}});
}

namespace {

/// An insight id as one path segment; an empty id would address the collection itself.
PathPart contovistaInsightSegment(const std::string& id) {
    // Both forms of the deletion pass through here, so an empty id ends in an error before a
    // DELETE request exists.
    if (id.empty())
        throw Error(InvalidPathSegmentError{id});
    return PathPart::id(id);
}

// The theme goes on before the path, so the parts are added to an address that already has a
// query: "/api?theme=dark" with {"insights"} is meant to give "/api/insights?theme=dark".
URLRequest contovistaGet(const URL& base, std::initializer_list<PathPart> parts) {
    return makeRequest(appendingPathParts(appendingTheme(base), parts), URLRequestMethod::get, "");
}

} // namespace

// Live calls.

VeslApiContovista::VeslApiContovista(const VeslApi& api)
    : VeslApi(api) {}

AnyPublisher<InsightsResponse, Error> VeslApiContovista::getInsights() const {
    return currentVersionRequest<InsightsResponse>(
        [](const URL& base) { return contovistaGet(base, {"insights"}); });
}

AnyPublisher<InsightsResponse, Error> VeslApiContovista::deleteInsight(std::string id,
                                                                       bool dismissAll) const {
    // The id is moved into the function, which then owns what it needs whenever the request is
    // built.
    return currentVersionRequest<InsightsResponse>([id = std::move(id), dismissAll](const URL& base) {
        const auto themed = appendingTheme(base);
        // With `dismissAll` the id stands for a type of insight. For "42" the path ends in
        // "insights/type/42", otherwise in "insights/42".
        const auto url = dismissAll
                             ? appendingPathParts(themed, {"insights", "type", contovistaInsightSegment(id)})
                             : appendingPathParts(themed, {"insights", contovistaInsightSegment(id)});
        return makeRequest(url, URLRequestMethod::delete_, "");
    });
}

AnyPublisher<ContovistaSearchResponse, Error> VeslApiContovista::searchTransactions(std::string query,
                                                                                    std::string limit) const {
    // Text and limit travel in the JSON body, not in the address, so they need no escaping as path
    // or query. The limit is text as well; the module's search passes "10".
    return currentVersionRequest<ContovistaSearchResponse>(
        [body = ContovistaSearchBody{std::move(query), std::move(limit)}](const URL& base) {
            return withJSONBody(
                makeRequest(appendingPathParts(appendingTheme(base), {"transactions", "search"}),
                            URLRequestMethod::post, ""),
                body);
        });
}

AnyPublisher<LeftToSpend, Error> VeslApiContovista::getLeftToSpend() const {
    return currentVersionRequest<LeftToSpend>(
        [](const URL& base) { return contovistaGet(base, {"left-to-spend"}); });
}

AnyPublisher<ContovistaConfigurationResponse, Error> VeslApiContovista::getContovistaConfiguration() const {
    return currentVersionRequest<ContovistaConfigurationResponse>(
        [](const URL& base) { return contovistaGet(base, {"contovista-configuration"}); });
}

// The base address and the session are taken when this is called, so the publisher keeps them even
// if the configuration changes later. Success carries no value of interest: finishing without an
// error is the whole answer.
AnyPublisher<Void, Error> VeslApiContovista::validateUrl(std::string url, std::string signature) const {
    // The address check has no theme: it is no page of the finance manager.
    return requestPublisher(
        [base = serverConfig()->integrationLayerApiVersion2Base(),
         body = VerifyUrlRequestBody{std::move(url), std::move(signature)}] {
            return withJSONBody(
                makeRequest(appendingPathParts(base, {"validate-url"}), URLRequestMethod::post, ""), body);
        },
        [session = session()](const URLRequest& request) { return voidPublisher(request, session); });
}

// Offline answers.

VeslOfflineMocksContovista::VeslOfflineMocksContovista(std::shared_ptr<ServerConfig> serverConfig)
    : VeslOfflineMocks(std::move(serverConfig)) {}

// The flag keeps "given no bundle" apart from "nothing given": with `bundle` none, the file-based
// calls fail instead of falling back to the app's own bundle.
VeslOfflineMocksContovista::VeslOfflineMocksContovista(std::shared_ptr<ServerConfig> serverConfig,
                                                       std::optional<Bundle> bundle)
    : VeslOfflineMocks(std::move(serverConfig))
    , usesOwnBundle_(true)
    , bundle_(std::move(bundle)) {}

// Looked up once; a bundle that was not found is remembered as missing too.
const std::optional<Bundle>& VeslOfflineMocksContovista::contovistaBundle() {
    static const std::optional<Bundle> bundle = Bundle::main().bundle(bundleName);
    return bundle;
}

const std::optional<Bundle>& VeslOfflineMocksContovista::bundle() const {
    return usesOwnBundle_ ? bundle_ : contovistaBundle();
}

namespace {

// `name` comes without its extension, which the error adds. The file is fetched as a request
// through the shared URL session, and a file that does not fit `T` is left to `decodedPublisher`
// to report.
template <class T>
AnyPublisher<T, Error> contovistaOfflineAnswer(const std::optional<Bundle>& bundle, std::string_view name) {
    using Mocks = VeslOfflineMocksContovista;
    // A file or bundle the app does not ship fails this call only; the app goes on.
    if (!bundle)
        return Fail<T>(Error(ContovistaOfflineAnswerMissingError{std::string(Mocks::bundleName)}));
    auto url = detail::mockFileURL(*bundle, name);
    if (!url)
        return Fail<T>(Error(ContovistaOfflineAnswerMissingError{std::string(name) + ".json"}));
    return decodedPublisher<T>(detail::mockFileRequest(*url), URLSession::shared());
}

} // namespace

AnyPublisher<InsightsResponse, Error> VeslOfflineMocksContovista::getInsights() const {
    return contovistaOfflineAnswer<InsightsResponse>(bundle(), insightsFile);
}

// Id and flag are ignored, so an empty id, which the live call refuses, gets the same answer here.
AnyPublisher<InsightsResponse, Error> VeslOfflineMocksContovista::deleteInsight(std::string, bool) const {
    return contovistaOfflineAnswer<InsightsResponse>(bundle(), deleteInsightsFile);
}

// The same hits come back for every text; `ContovistaModule::searchResults` still drops them when
// the first title does not match what was typed.
AnyPublisher<ContovistaSearchResponse, Error>
VeslOfflineMocksContovista::searchTransactions(std::string, std::string) const {
    return contovistaOfflineAnswer<ContovistaSearchResponse>(bundle(), searchFile);
}

AnyPublisher<LeftToSpend, Error> VeslOfflineMocksContovista::getLeftToSpend() const {
    return contovistaOfflineAnswer<LeftToSpend>(bundle(), leftToSpendFile);
}

AnyPublisher<ContovistaConfigurationResponse, Error>
VeslOfflineMocksContovista::getContovistaConfiguration() const {
    return contovistaOfflineAnswer<ContovistaConfigurationResponse>(bundle(), configurationFile);
}

// Needs no file: it yields one value whatever the arguments are. `Just` cannot fail, so its
// failure type is set to match the return type.
AnyPublisher<Void, Error> VeslOfflineMocksContovista::validateUrl(std::string, std::string) const {
    return Just(Void{}).setFailureType<Error>();
}

} // namespace hvk
