/*
 * Answers the profile calls from bundled files or fixed values and keeps accepted terms in one
 * process-wide map. Accepting terms writes the date into that map once the answer is delivered,
 * and the acceptance check looks there before it falls back to a file. The map belongs to no
 * client, so an acceptance through one instance is seen by the others until it is forgotten or the
 * process ends.
 */
#include "VestrelCore/Profile/VeslOfflineMocksProfile.h"

#include "reactive/Sources.h"
#include "json/CodingKeys.h"

#include <map>
#include <mutex>
#include <string>

namespace hvk {

namespace offline_profile {

// A terms code may have answers of its own ("contract_terms_CRYPTO_response"); the others share one.
std::string termsFile(std::string_view base, ContractTermsCode code) {
    // For the base "contract_terms" and the code CRYPTO this tries
    // "contract_terms_CRYPTO_response" and, when the bundle has no such file, settles for
    // "contract_terms_response".
    std::string own = std::string(base) + "_" + std::string(json::rawValue(code)) + "_response";
    if (detail::mockFileURL(Bundle::main(), own))
        return own;
    return std::string(base) + "_response";
}

// The terms the demo user accepted in this run, with the date the acceptance answered: like the
// bank, the demo then no longer asks for them (a second crypto purchase goes straight on).
struct AcceptedOfflineTerms {
    // Guards acceptedOn; hold it for every read and write of the map.
    std::mutex mutex;
    std::map<ContractTermsCode, Date> acceptedOn;
};

AcceptedOfflineTerms& acceptedOfflineTerms() {
    static AcceptedOfflineTerms terms;
    return terms;
}

std::optional<Date> offlineTermsAcceptedOn(ContractTermsCode code) {
    auto& terms = acceptedOfflineTerms();
    std::lock_guard lock(terms.mutex);
    const auto found = terms.acceptedOn.find(code);
    if (found == terms.acceptedOn.end())
        return std::nullopt;
    // The date is returned as a copy, so the caller keeps nothing that points into the map once
    // the lock is released.
    return found->second;
}

} // namespace offline_profile

AnyPublisher<ContractResponse, Error> VeslOfflineMocksProfile::getContract() const {
    return mockPublisher<ContractResponse>(Bundle::main(), "contract_response");
}

AnyPublisher<CustomersResponse, Error> VeslOfflineMocksProfile::getCustomers() const {
    return mockPublisher<CustomersResponse>(Bundle::main(), "customers_response");
}

AnyPublisher<ContractTermsResponse, Error>
VeslOfflineMocksProfile::getContractTerms(ContractTermsCode code) const {
    return mockPublisher<ContractTermsResponse>(Bundle::main(),
                                                offline_profile::termsFile("contract_terms", code));
}

AnyPublisher<ContractTermsAcceptanceResponse, Error>
VeslOfflineMocksProfile::getContractTermsAcceptance(ContractTermsCode code) const {
    // The map is read when the call is made, not when its publisher is subscribed to: a publisher
    // obtained before an acceptance still answers from the file.
    if (const auto acceptedOn = offline_profile::offlineTermsAcceptedOn(code))
        return Just(ContractTermsAcceptanceResponse{acceptedOn, false}).setFailureType<Error>();
    return mockPublisher<ContractTermsAcceptanceResponse>(
        Bundle::main(), offline_profile::termsFile("contract_term_acceptance", code));
}

AnyPublisher<ContractTermsAcceptanceDateResponse, Error>
VeslOfflineMocksProfile::acceptContractTerms(ContractTermsCode code) const {
    // Remembered when the answer arrives, as a stored acceptance would be.
    return mockPublisher<ContractTermsAcceptanceDateResponse>(Bundle::main(),
                                                              "contract_term_acceptance_date_response")
        .handleEvents({.receiveOutput = [code](const ContractTermsAcceptanceDateResponse& answer) {
            // The handler captures only the code and reaches the map through the accessor, so it
            // does not depend on this client still existing. Accepting the same terms again
            // replaces the earlier date.
            auto& terms = offline_profile::acceptedOfflineTerms();
            std::lock_guard lock(terms.mutex);
            terms.acceptedOn.insert_or_assign(code, answer.acceptedOn);
        }});
}

void VeslOfflineMocksProfile::rememberAcceptedTerms(ContractTermsCode code, Date acceptedOn) {
    auto& terms = offline_profile::acceptedOfflineTerms();
    std::lock_guard lock(terms.mutex);
    terms.acceptedOn.insert_or_assign(code, acceptedOn);
}

void VeslOfflineMocksProfile::forgetAcceptedTerms() {
    auto& terms = offline_profile::acceptedOfflineTerms();
    std::lock_guard lock(terms.mutex);
    // From here on the acceptance check answers from the files again.
    terms.acceptedOn.clear();
}

AnyPublisher<DefaultAccountsResponse, Error> VeslOfflineMocksProfile::getDefaultAccounts() const {
    return mockPublisher<DefaultAccountsResponse>(Bundle::main(), "get_default_accounts_response");
}

AnyPublisher<Void, Error> VeslOfflineMocksProfile::setDefaultAccount(PaymentType, const std::string&) const {
    // Succeeds with one value but stores nothing, so getDefaultAccounts keeps answering the
    // accounts of its file.
    return Just(Void{}).setFailureType<Error>();
}

AnyPublisher<std::string, Error> VeslOfflineMocksProfile::getContractOwnerName() const {
    // A constant, not derived from the two files; it has to be kept equal to the name
    // contractOwnerName gives for them.
    return Just(std::string(sampleOwnerName)).setFailureType<Error>();
}

} // namespace hvk
