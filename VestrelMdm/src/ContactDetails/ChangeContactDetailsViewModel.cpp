#include "VestrelMdm/ContactDetails/ChangeContactDetailsViewModel.h"

#include "VestrelCore/App/AppCore.h"
#include "VestrelCore/Extensions/NumberTexts.h"
#include "VestrelCore/Extensions/StringUtilities.h"
#include "VestrelCore/Networking/APIError.h"
#include "VestrelMdm/ChangeAddress/ChangeAddressFormViewModel.h"
#include "dispatch/MainQueue.h"
#include "reactive/Sources.h"

#include <algorithm>
#include <utility>

namespace hvk {

bool isValidDigitalAddressValue(DigitalAddress::AddressType type, std::string_view value) {
    if (value.empty())
        return true;
    if (containsControlCharacters(value))
        return false;
    switch (type) {
    case DigitalAddress::AddressType::mail:
        return isValidEmail(value);
    case DigitalAddress::AddressType::phone:
        return isValidPhoneNumber(value);
    }
    return false;
}

ChangeContactDetailsViewModel::ChangeContactDetailsViewModel(std::optional<PostalAddress> currentAddress,
                                                             std::vector<DigitalAddress> addresses,
                                                             Services services)
    : services_(std::move(services))
    , lifetime_(std::make_shared<ChangeContactDetailsViewModel*>(this)) {
    if (!services_.mdmApi)
        services_.mdmApi = [] { return mdmApi(); };
    if (!services_.scheduler)
        services_.scheduler = MainQueue::scheduler();
    UpdateProvider::Configuration configuration;
    configuration.delay = Scheduler::Duration::zero();
    configuration.debounce = Scheduler::Duration::zero();
    configuration.timeout = defaultTimeout();
    configuration.retries = 0;
    configuration.scheduler = services_.scheduler;
    provider_ = std::make_shared<UpdateProvider>(
        configuration, [mdm = services_.mdmApi](const DigitalAddressesRequestBody& body) {
            auto api = mdm();
            if (!api)
                return AnyPublisher<DigitalAddressesUpdateResponse, Error>(
                    Fail<DigitalAddressesUpdateResponse>(Error(APIError::timeout())));
            return api->updateDigitalAddresses(body);
        });
    initiallyDisableChangeButton = true;
    currentAddress_ = std::move(currentAddress);
    digitalAddresses = std::move(addresses);
    subscribe();
}

ChangeContactDetailsViewModel::~ChangeContactDetailsViewModel() {
    cancellables.clear();
}

void ChangeContactDetailsViewModel::subscribe() {
    std::weak_ptr<ChangeContactDetailsViewModel*> weak = lifetime_;
    const auto with = [weak](auto body) {
        return [weak, body](const auto& value) {
            if (auto self = weak.lock())
                body(**self, value);
        };
    };
    provider_->output.publisher()
        .sink(with([](ChangeContactDetailsViewModel& self,
                      const std::optional<DigitalAddressesUpdateResponse>& response) {
            if (!response)
                return;
            self.digitalAddresses = response->addresses;
            self.showDigitalAddressesUpdateConfirmation = true;
        }))
        .store(cancellables);
    provider_->error.publisher()
        .sink(with([](ChangeContactDetailsViewModel& self, const std::optional<Error>& failure) {
            if (failure)
                self.handleError(*failure);
        }))
        .store(cancellables);
    provider_->isLoading.publisher()
        .sink(with([](ChangeContactDetailsViewModel& self, const bool& loading) {
            if (self.isLoading.peek() != loading)
                self.isLoading = loading;
        }))
        .store(cancellables);
}

void ChangeContactDetailsViewModel::handleError(const Error& failure) {
    if (isSignatureRequired(failure)) {
        signingRequired = true;
        return;
    }
    const auto* apiError = failure.as<APIError>();
    if (apiError && apiError->status == 400) {
        digitalAddressesUpdateError = failure;
        return;
    }
    // An expired session ends through the loader; the login replaces the form.
    if (AppCore::isSessionExpiredError(failure))
        return;
    // A server error, a time-out, no connection, 404, 412 or a 428 without the signature code:
    // the general error page says the change did not go through.
    error = failure;
}

bool ChangeContactDetailsViewModel::hasName() const {
    return currentAddress_ && currentAddress_->name && !currentAddress_->name->empty();
}

bool ChangeContactDetailsViewModel::isInvalid(const DigitalAddress& entry) const {
    const auto found = currentValidationErrors.find(entry.addressTypeId);
    return found != currentValidationErrors.end() && found->second;
}

bool ChangeContactDetailsViewModel::isChangeButtonDisabled() const {
    if (std::any_of(currentValidationErrors.begin(), currentValidationErrors.end(),
                    [](const auto& entry) { return entry.second; }))
        return true;
    return initiallyDisableChangeButton;
}

void ChangeContactDetailsViewModel::validate(const DigitalAddress& entry,
                                             const std::optional<std::string>& value) {
    if (!value)
        return;
    if (!entry.value || *entry.value != *value)
        initiallyDisableChangeButton = false;
    currentValidationErrors[entry.addressTypeId] = !isValidDigitalAddressValue(entry.type, *value);
}

void ChangeContactDetailsViewModel::updateDigitalAddress(const DigitalAddress& entry,
                                                         const std::string& value) {
    auto list = digitalAddresses.peek();
    const auto found = std::find_if(list.begin(), list.end(), [&](const DigitalAddress& candidate) {
        return candidate.addressTypeId == entry.addressTypeId;
    });
    if (found == list.end())
        return;
    validate(entry, value);
    found->value = value;
    digitalAddresses = std::move(list);
}

void ChangeContactDetailsViewModel::submit() {
    // Invalid input is named under its field and never sent.
    if (isChangeButtonDisabled())
        return;
    provider_->input =
        std::optional<DigitalAddressesRequestBody>(DigitalAddressesRequestBody{digitalAddresses.peek()});
}

} // namespace hvk
