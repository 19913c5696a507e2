// The master-data calls' answers decoded into their models. The first byte picks the answer, the
// rest is the JSON text. Decoding the text must agree with decoding its free-form value (the same
// model, or the same kind of error), and every answer must encode again; a decoded postal address
// also gives its identity and its conversion.
#include "VestrelMdm/Models/AddressChange.h"
#include "VestrelMdm/Models/DigitalAddress.h"
#include "VestrelMdm/Models/MasterDataReferenceModels.h"
#include "VestrelMdm/Models/PostalAddress.h"
#include "json/DecodingAgreement.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace {

using hvk::decoding_agreement::Encodable;

template <class T> std::optional<T> mdmFuzzCheck(std::string_view text, const char* model) {
    return hvk::decoding_agreement::check<T, Encodable::yes>(text, "mdm_answers_decode", model);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0)
        return 0;
    const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
    switch (data[0] % 9) {
    case 0:
        if (const auto answer = mdmFuzzCheck<hvk::PostalAddressesResponse>(text, "PostalAddressesResponse"))
            for (const auto& address : answer->addresses)
                (void)address.combinedId();
        break;
    case 1:
        mdmFuzzCheck<hvk::DigitalAddressesResponse>(text, "DigitalAddressesResponse");
        break;
    case 2:
        mdmFuzzCheck<hvk::DomicileCountriesResponse>(text, "DomicileCountriesResponse");
        break;
    case 3:
        mdmFuzzCheck<hvk::CitiesResponse>(text, "CitiesResponse");
        break;
    case 4:
        mdmFuzzCheck<hvk::StreetsResponse>(text, "StreetsResponse");
        break;
    case 5:
        mdmFuzzCheck<hvk::AddressSettingsResponse>(text, "AddressSettingsResponse");
        break;
    case 6:
        mdmFuzzCheck<hvk::DigitalAddressesUpdateResponse>(text, "DigitalAddressesUpdateResponse");
        break;
    case 7:
        mdmFuzzCheck<hvk::CreateAddressChangeResponse>(text, "CreateAddressChangeResponse");
        break;
    default:
        if (const auto answer =
                mdmFuzzCheck<hvk::UpdateAddressChangeResponse>(text, "UpdateAddressChangeResponse"))
            (void)hvk::PostalAddress::fromAddressWithDigitalAddresses(answer->address);
        break;
    }
    return 0;
}
