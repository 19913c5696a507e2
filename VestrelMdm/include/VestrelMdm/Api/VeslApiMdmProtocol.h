#pragma once
// The master-data calls of the e-banking back-end, all under "addresses/" on the current-version
// base. They are live only: the offline client has no master-data answers (in offline mode the
// demonstration back-end answers them). Failures come as the request pipeline makes them: an
// `APIError` for a non-2xx answer, the decoding error for an answer that does not read.
#include "VestrelCore/Networking/VeslApi.h"
#include "VestrelMdm/Models/AddressChange.h"
#include "VestrelMdm/Models/DigitalAddress.h"
#include "VestrelMdm/Models/MasterDataReferenceModels.h"
#include "VestrelMdm/Models/PostalAddress.h"
#include "foundation/Error.h"
#include "reactive/AnyPublisher.h"

#include <memory>
#include <string>

namespace hvk {

struct VeslApiMdmProtocol : virtual VeslApiBaseProtocol {
    /// GET "addresses/postal"; `future` adds "filter" = "FUTURE_ADDRESSES".
    virtual AnyPublisher<PostalAddressesResponse, Error> getPostalAddresses(bool future) const = 0;
    /// GET "addresses/digital".
    virtual AnyPublisher<DigitalAddressesResponse, Error> getDigitalAddresses() const = 0;
    /// GET "addresses/countries".
    virtual AnyPublisher<DomicileCountriesResponse, Error> getDomicileCountries() const = 0;
    /// GET "addresses/cities/search" with "isoCode" and "query" (sorted by name; sent unchanged,
    /// also when empty).
    virtual AnyPublisher<CitiesResponse, Error> searchCities(std::string query,
                                                             std::string isoCode) const = 0;
    /// GET "addresses/streets/search" with "query" and "zipCode".
    virtual AnyPublisher<StreetsResponse, Error> searchStreets(std::string query,
                                                               std::string zipCode) const = 0;
    /// GET "addresses/postal/labels".
    virtual AnyPublisher<AddressSettingsResponse, Error> getPostOfficeBoxLabels() const = 0;
    /// PUT "addresses/digital" with the body as JSON.
    virtual AnyPublisher<DigitalAddressesUpdateResponse, Error>
    updateDigitalAddresses(DigitalAddressesRequestBody body) const = 0;
    /// POST "addresses/postal?streetVerified=true|false" with the request as JSON.
    virtual AnyPublisher<CreateAddressChangeResponse, Error>
    createAddressChange(CreateAddressChangeRequest request, bool streetVerified) const = 0;
    /// PUT "addresses/postal/<id>?streetVerified=true|false&validFromOld=<UTC date-time>" with the
    /// request as JSON; the id goes into the path as one escaped segment.
    virtual AnyPublisher<UpdateAddressChangeResponse, Error>
    updateAddressChange(UpdateAddressChangeRequest request,
                        UpdatePostalAddressParameters parameters) const = 0;
};

/// The live client of the master-data calls.
struct VeslApiMdm : virtual VeslApi, VeslApiMdmProtocol {
    explicit VeslApiMdm(const VeslApi& api = VeslApi::shared());

    AnyPublisher<PostalAddressesResponse, Error> getPostalAddresses(bool future) const override;
    AnyPublisher<DigitalAddressesResponse, Error> getDigitalAddresses() const override;
    AnyPublisher<DomicileCountriesResponse, Error> getDomicileCountries() const override;
    AnyPublisher<CitiesResponse, Error> searchCities(std::string query, std::string isoCode) const override;
    AnyPublisher<StreetsResponse, Error> searchStreets(std::string query, std::string zipCode) const override;
    AnyPublisher<AddressSettingsResponse, Error> getPostOfficeBoxLabels() const override;
    AnyPublisher<DigitalAddressesUpdateResponse, Error>
    updateDigitalAddresses(DigitalAddressesRequestBody body) const override;
    AnyPublisher<CreateAddressChangeResponse, Error> createAddressChange(CreateAddressChangeRequest request,
                                                                         bool streetVerified) const override;
    AnyPublisher<UpdateAddressChangeResponse, Error>
    updateAddressChange(UpdateAddressChangeRequest request,
                        UpdatePostalAddressParameters parameters) const override;
};

/// The master-data client of the shared container; none when no module registered it.
std::shared_ptr<VeslApiMdmProtocol> mdmApi();

/// "2025-03-01T00:00:00Z": the "validFromOld" of a correction, in UTC without fractional seconds.
std::string validFromOldText(Date date);

} // namespace hvk
