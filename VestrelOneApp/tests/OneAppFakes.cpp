/*
 * Implements the parts of the fakes that build publishers or can throw. Operations a test can
 * steer record their name and then go through answer(), which picks between the configured failure
 * and the value. The others record the word "unused" and give a fixed result. The storage methods
 * work directly on the public maps and lists, so a test can prepare and inspect them without
 * further calls.
 */
#include "OneAppFakes.h"

#include "reactive/Sources.h"
#include "ui/Views.h"

namespace hvk::fixtures {

namespace {

// A set failure wins over the value. It is copied out of the optional, so the field stays set and
// the next call fails in the same way until the test resets it.
template <class O, class F> AnyPublisher<O, F> answer(const std::optional<F>& failure, O value) {
    if (failure)
        return Fail<O>(*failure);
    // Just cannot fail, so its failure type has to be changed to F to match the return type. The
    // template keyword is required because the type of Just depends on O.
    return Just(std::move(value)).template setFailureType<F>();
}

} // namespace

// Appends the same word whichever operation was called, so the list shows that such a call
// happened but not which one.
template <class F> AnyPublisher<Void, F> FakeOneAppAuthClient::unused() {
    operations.emplace_back("unused");
    // The branches are chosen at compile time, since each builds a different failure type and only
    // one fits the return type. For the general Error, an AuthenticationError is wrapped.
    if constexpr (std::is_same_v<F, Error>)
        return Fail<Void>(Error(AuthenticationError(AuthenticationError::technical{})));
    else if constexpr (std::is_same_v<F, AuthenticationError>)
        return Fail<Void>(AuthenticationError(AuthenticationError::technical{}));
    else
        return Fail<Void>(OneAppAuthError(OneAppAuthError::technical{}));
}

// The template's body is in this file, while inline methods in the header call it from other
// files. Without these three instantiations those calls would not link; a further failure type
// needs a line here and a branch above.
template AnyPublisher<Void, Error> FakeOneAppAuthClient::unused<Error>();
template AnyPublisher<Void, AuthenticationError> FakeOneAppAuthClient::unused<AuthenticationError>();
template AnyPublisher<Void, OneAppAuthError> FakeOneAppAuthClient::unused<OneAppAuthError>();

// unused() covers only Void outputs, so the bool operations are written out. They succeed with
// false instead of failing.
AnyPublisher<bool, Error> FakeOneAppAuthClient::checkForExistingAppPin() {
    operations.emplace_back("unused");
    return Just(false).setFailureType<Error>();
}

AnyPublisher<bool, Error> FakeOneAppAuthClient::activateAppPin(std::optional<std::string>, std::string) {
    operations.emplace_back("unused");
    return Just(false).setFailureType<Error>();
}

AnyPublisher<bool, Error> FakeOneAppAuthClient::reactivate(std::string) {
    operations.emplace_back("unused");
    return Just(false).setFailureType<Error>();
}

AnyPublisher<Void, Error> FakeOneAppAuthClient::logout() {
    operations.emplace_back("logout");
    return answer(logoutFailure, Void{});
}

AnyPublisher<RequestSMSConfirmationCodeModel, OneAppAuthError>
FakeOneAppAuthClient::requestSMSConfirmationCode() {
    operations.emplace_back("unused");
    return Fail<RequestSMSConfirmationCodeModel>(OneAppAuthError(OneAppAuthError::technical{}));
}

AnyPublisher<Void, AuthenticationError> FakeOneAppAuthClient::authenticate() {
    operations.emplace_back("authenticate");
    return answer(authenticateFailure, Void{});
}

AnyView FakeOneAppAuthClient::viewAfterQRScan() {
    operations.emplace_back("unused");
    return Text("After the scan");
}

AnyPublisher<AdditionalAuthenticationStepModel, AuthenticationError>
FakeOneAppAuthClient::requiresAdditionalAuthenticationSteps() {
    operations.emplace_back("requiresAdditionalAuthenticationSteps");
    // Passes a copy of the prepared step, so the field can be used again for the next call.
    return answer(additionalStepFailure, additionalStep);
}

AnyPublisher<std::vector<PhoneNumberOption>, OneAppAuthError> FakeOneAppAuthClient::retrievePhoneNumbers() {
    operations.emplace_back("unused");
    return Fail<std::vector<PhoneNumberOption>>(OneAppAuthError(OneAppAuthError::technical{}));
}

AnyPublisher<Void, Error> FakeOneAppAuthClient::retrieveTermsOfService() {
    operations.emplace_back("retrieveTermsOfService");
    return answer(termsFailure, Void{});
}

AnyPublisher<Void, AuthenticationError> FakeOneAppAuthClient::acceptTerms() {
    operations.emplace_back("acceptTerms");
    return answer(acceptTermsFailure, Void{});
}

// Uses find() because operator[] would add an empty name for an unknown id instead of reporting
// it.
std::string MemoryContractStorage::name(const std::string& contractId) {
    auto found = names.find(contractId);
    if (found == names.end())
        throw ContractStorageError::readingFailed();
    return found->second;
}

// An unknown id is no error and is still recorded. The current contract id is left alone, even
// when it is the one removed.
void MemoryContractStorage::removeContract(const std::string& contractId) {
    names.erase(contractId);
    removed.push_back(contractId);
}

std::string MemoryContractStorage::currentContractId() {
    if (!current)
        throw ContractStorageError::readingFailed();
    return *current;
}

} // namespace hvk::fixtures
