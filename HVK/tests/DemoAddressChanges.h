#pragma once
// What the demo back-end's tests of address changes share: the form's body of a new domicile and
// the HTTP status a refusal carries.
#include "VestrelCore/Networking/APIError.h"
#include "VestrelMdm/Api/VeslApiMdmProtocol.h"
#include "foundation/Date.h"

#include <cstdint>
#include <optional>
#include <string>
#include <utility>

namespace hvk::testing {

/// A new domicile at Bahnhofstrasse 1, as the change-of-address form sends it.
inline CreateAddressChangeRequest domicileChange(std::string isoCode, AddressChangeZipCode zip,
                                                 std::string city, Date from) {
    return CreateAddressChangeRequest{.id = "ADR-1",
                                      .addressType = "DOMICILE",
                                      .validFrom = from,
                                      .street = "Bahnhofstrasse",
                                      .streetNumber = "1",
                                      .postOfficeBox = "",
                                      .zipCode = zip,
                                      .city = std::move(city),
                                      .countryIsoCode = isoCode,
                                      .countryDescription = isoCode,
                                      .addressSupplement = ""};
}

/// The status of a refusal by the back-end; 0 for no error or one that is no API error.
inline std::int64_t apiStatus(const std::optional<Error>& error) {
    const auto* apiError = error ? error->as<APIError>() : nullptr;
    return apiError ? apiError->status : 0;
}

} // namespace hvk::testing
