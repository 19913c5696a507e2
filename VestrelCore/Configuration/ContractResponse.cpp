/*
 * Converts the contract profile to and from keyed JSON. decode fills a default-constructed object
 * and returns it only after the last field has been read, while encode writes the same keys in the
 * same order. The two lists are kept by hand, so a new field has to be added to both to survive a
 * round trip.
 */
#include "VestrelCore/Configuration/ContractResponse.h"

#include "json/Coding.h"

namespace hvk {

ContractResponse ContractResponse::decode(json::KeyedDecodingContainer& c) {
    ContractResponse contract;
    contract.actualLogin = c.decode<Date>("actualLogin");
    // The consultant may be missing as a whole, whereas contractFlags below has to be present even
    // though each flag inside it is optional.
    contract.consultant = c.decodeIfPresent<Consultant>("consultant");
    contract.contractCurrency = c.decode<std::string>("contractCurrency");
    contract.contractCurrencyId = c.decode<std::int64_t>("contractCurrencyId");
    contract.contractFlags = c.decode<ContractFlags>("contractFlags");
    contract.contractIdentification = c.decode<std::string>("contractIdentification");
    contract.contractOwner = c.decode<std::string>("contractOwner");
    contract.contractOwnerId = c.decode<std::string>("contractOwnerId");
    contract.hasPaynetAccountId = c.decode<bool>("hasPaynetAccountId");
    contract.profileParameters = c.decode<ProfileParameters>("profileParameters");
    contract.contractSettings = c.decode<std::vector<ContractSetting>>("contractSettings");
    contract.featureFlags = c.decode<FeatureFlags>("featureFlags");
    contract.orangePaymentDecommissionDates =
        c.decodeIfPresent<OrangePaymentDecommissionDates>("orangePaymentDecommissionDates");
    return contract;
}

void ContractResponse::encode(json::KeyedEncodingContainer& c) const {
    c.encode("actualLogin", actualLogin);
    // Uses the optional form to mirror decode, as does the last field.
    c.encodeIfPresent("consultant", consultant);
    c.encode("contractCurrency", contractCurrency);
    c.encode("contractCurrencyId", contractCurrencyId);
    c.encode("contractFlags", contractFlags);
    c.encode("contractIdentification", contractIdentification);
    c.encode("contractOwner", contractOwner);
    c.encode("contractOwnerId", contractOwnerId);
    c.encode("hasPaynetAccountId", hasPaynetAccountId);
    c.encode("profileParameters", profileParameters);
    c.encode("contractSettings", contractSettings);
    c.encode("featureFlags", featureFlags);
    c.encodeIfPresent("orangePaymentDecommissionDates", orangePaymentDecommissionDates);
}

} // namespace hvk
