/*
 * Builds the HTTP requests for the customer's postal and digital addresses and for the lookups
 * behind the address form. Each method hands `currentVersionRequest` a closure that turns a base
 * URL into the finished request, together with the type of the answer. The closures own their
 * arguments by value, so a request can be built after the method has returned. The same path
 * serves reading and writing, and the HTTP method tells them apart. The form's loaders get this
 * client through `mdmApi`.
 */
#include "VestrelMdm/Api/VeslApiMdmProtocol.h"

#include "VestrelCore/Networking/PathSegments.h"
#include "VestrelCore/Networking/RequestBuilding.h"
#include "VestrelCore/Networking/URLQueryHelpers.h"
#include "di/Container.h"
#include "foundation/ISO8601DateFormatter.h"

#include <utility>

namespace hvk {

namespace {

// Query values are texts, so the flag is spelled out; streaming a bool would give 1 or 0.
std::string mdmBooleanText(bool value) {
    return value ? "true" : "false";
}

} // namespace

std::string validFromOldText(Date date) {
    return ISO8601DateFormatter::internetDateTime().string(date);
}

// Resolves at every call and caches nothing. The form's loaders test the result for null and then
// fail that load instead of calling through it.
std::shared_ptr<VeslApiMdmProtocol> mdmApi() {
    return Container::shared().resolve<VeslApiMdmProtocol>();
}

VeslApiMdm::VeslApiMdm(const VeslApi& api)
    : VeslApi(api) {}

AnyPublisher<PostalAddressesResponse, Error> VeslApiMdm::getPostalAddresses(bool future) const {
    return currentVersionRequest<PostalAddressesResponse>([future](const URL& base) {
        auto request =
            makeRequest(appendingPathParts(base, {"addresses", "postal"}), URLRequestMethod::get, "");
        // Without `future` the filter is left out altogether; it is not sent with another value.
        return future ? addingQueryParameters(request, {{"filter", "FUTURE_ADDRESSES"}}) : request;
    });
}

AnyPublisher<DigitalAddressesResponse, Error> VeslApiMdm::getDigitalAddresses() const {
    return currentVersionRequest<DigitalAddressesResponse>([](const URL& base) {
        return makeRequest(appendingPathParts(base, {"addresses", "digital"}), URLRequestMethod::get, "");
    });
}

AnyPublisher<DomicileCountriesResponse, Error> VeslApiMdm::getDomicileCountries() const {
    return currentVersionRequest<DomicileCountriesResponse>([](const URL& base) {
        return makeRequest(appendingPathParts(base, {"addresses", "countries"}), URLRequestMethod::get, "");
    });
}

AnyPublisher<CitiesResponse, Error> VeslApiMdm::searchCities(std::string query, std::string isoCode) const {
    return currentVersionRequest<CitiesResponse>([query = std::move(query),
                                                  isoCode = std::move(isoCode)](const URL& base) {
        return addingQueryParameters(makeRequest(appendingPathParts(base, {"addresses", "cities", "search"}),
                                                 URLRequestMethod::get, ""),
                                     {{"query", query}, {"isoCode", isoCode}});
    });
}

// The form passes an empty `zipCode` while no town is chosen. The parameter is then still handed
// on, with an empty value.
AnyPublisher<StreetsResponse, Error> VeslApiMdm::searchStreets(std::string query, std::string zipCode) const {
    return currentVersionRequest<StreetsResponse>([query = std::move(query),
                                                   zipCode = std::move(zipCode)](const URL& base) {
        return addingQueryParameters(makeRequest(appendingPathParts(base, {"addresses", "streets", "search"}),
                                                 URLRequestMethod::get, ""),
                                     {{"query", query}, {"zipCode", zipCode}});
    });
}

AnyPublisher<AddressSettingsResponse, Error> VeslApiMdm::getPostOfficeBoxLabels() const {
    return currentVersionRequest<AddressSettingsResponse>([](const URL& base) {
        return makeRequest(appendingPathParts(base, {"addresses", "postal", "labels"}), URLRequestMethod::get,
                           "");
    });
}

AnyPublisher<DigitalAddressesUpdateResponse, Error>
VeslApiMdm::updateDigitalAddresses(DigitalAddressesRequestBody body) const {
    return currentVersionRequest<DigitalAddressesUpdateResponse>([body = std::move(body)](const URL& base) {
        return withJSONBody(
            makeRequest(appendingPathParts(base, {"addresses", "digital"}), URLRequestMethod::put, ""), body);
    });
}

AnyPublisher<CreateAddressChangeResponse, Error>
VeslApiMdm::createAddressChange(CreateAddressChangeRequest request, bool streetVerified) const {
    return currentVersionRequest<CreateAddressChangeResponse>(
        [request = std::move(request), streetVerified](const URL& base) {
            auto built =
                makeRequest(appendingPathParts(base, {"addresses", "postal"}), URLRequestMethod::post, "");
            // The flag travels in the URL, beside the JSON body. The form sets it to true when the
            // street text equals one of the suggestions it last received.
            return withJSONBody(
                addingQueryParameters(built, {{"streetVerified", mdmBooleanText(streetVerified)}}), request);
        });
}

AnyPublisher<UpdateAddressChangeResponse, Error>
VeslApiMdm::updateAddressChange(UpdateAddressChangeRequest request,
                                UpdatePostalAddressParameters parameters) const {
    return currentVersionRequest<UpdateAddressChangeResponse>(
        [request = std::move(request), parameters = std::move(parameters)](const URL& base) {
            // The id is data, not a fixed piece of the path like its neighbours, so it goes
            // through `PathPart::id`.
            auto built =
                makeRequest(appendingPathParts(base, {"addresses", "postal", PathPart::id(parameters.id)}),
                            URLRequestMethod::put, "");
            // The body's `validFrom` is the date now chosen in the form. The start date from
            // before the correction is therefore sent separately, as `validFromOld`.
            return withJSONBody(
                addingQueryParameters(built, {{"streetVerified", mdmBooleanText(parameters.streetVerified)},
                                              {"validFromOld", validFromOldText(parameters.validFromOld)}}),
                request);
        });
}

} // namespace hvk
