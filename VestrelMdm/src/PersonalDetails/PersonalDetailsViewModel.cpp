/*
 * Loads the current and future postal addresses, the digital addresses and the contract through
 * four separate loaders, and turns their answers into observable values, errors and one shared
 * loading flag. The constructor builds the loaders, subscribes to them and then starts the current
 * address; the other three loads wait for reload(). The loader callbacks reach the model through a
 * weak pointer to a small shared cell that holds its address, so one that arrives after
 * destruction does nothing. The show and empty queries combine the stored data with the stored
 * error of a section, and the retry methods repeat one section at a time.
 */
#include "VestrelMdm/PersonalDetails/PersonalDetailsViewModel.h"

#include "VestrelCore/Networking/APIError.h"
#include "dispatch/MainQueue.h"
#include "reactive/Sources.h"

#include <array>
#include <utility>

namespace hvk {

namespace {

// Replaces just the entries the caller left empty, so one client can be swapped while the others
// keep their defaults. The API defaults are closures, which means the client is looked up when a
// load runs and not when the model is built.
PersonalDetailsViewModel::Services detailsServices(PersonalDetailsViewModel::Services services) {
    if (!services.mdmApi)
        services.mdmApi = [] { return mdmApi(); };
    if (!services.profileApi)
        services.profileApi = [] { return profileApi(); };
    if (!services.scheduler)
        services.scheduler = MainQueue::scheduler();
    return services;
}

template <class P>
std::shared_ptr<P> detailsLoader(const SchedulerPtr& scheduler, typename P::Processor processor) {
    typename P::Configuration configuration;
    // With no delay, no debounce and no retries, a reload starts at once and a failure is reported
    // after a single attempt; repeating is left to the retry methods.
    configuration.delay = Scheduler::Duration::zero();
    configuration.debounce = Scheduler::Duration::zero();
    configuration.timeout = defaultTimeout();
    configuration.retries = 0;
    configuration.scheduler = scheduler;
    return std::make_shared<P>(configuration, std::move(processor));
}

/// A load whose client is missing fails as the loader's time-out would.
template <class T> AnyPublisher<T, Error> detailsMissingClient() {
    return Fail<T>(Error(APIError::timeout()));
}

} // namespace

// All or nothing: a single missing part gives nullopt instead of a half-filled address. Street
// "Main Street", number "5", zip code "1000", city "Town" and country "Land" give three lines:
// "Main Street 5", "1000 Town" and "Land". A part that is present but empty still counts as
// present.
std::optional<std::string> formattedAddress(const std::optional<PostalAddress>& address) {
    if (!address || !address->street || !address->streetNumber || !address->zipCode || !address->city ||
        !address->country)
        return std::nullopt;
    return *address->street + " " + *address->streetNumber + "\n" + *address->zipCode + " " + *address->city +
           "\n" + address->country->description;
}

// The cell in lifetime_ stores a raw pointer to this object, so the model has to stay at the
// address where it was built. Closures may keep only weak references to the cell; a strong one
// held elsewhere would make a destroyed model look alive.
PersonalDetailsViewModel::PersonalDetailsViewModel(Services services)
    : services_(detailsServices(std::move(services)))
    , lifetime_(std::make_shared<PersonalDetailsViewModel*>(this)) {
    // The order matters: subscribeToLoaders() dereferences the loaders that makeLoaders() creates,
    // and the sinks must be in place before the first reload can report anything.
    makeLoaders();
    subscribeToLoaders();
    currentAddressError = std::nullopt;
    postalAddressProvider_->reload(false);
}

PersonalDetailsViewModel::~PersonalDetailsViewModel() {
    // Drops the subscriptions while the loaders and values they touch still exist; the members are
    // destroyed only after this body ends.
    cancellables.clear();
}

// The processors capture copies of the client factories and not the model, so a running load never
// has to reach back into this object.
void PersonalDetailsViewModel::makeLoaders() {
    const auto& scheduler = services_.scheduler;
    auto mdm = services_.mdmApi;
    auto profile = services_.profileApi;
    // Builds both postal processors, which differ only in the flag handed to getPostalAddresses().
    // The client is fetched anew for each load, and a null client becomes a failing publisher
    // instead of being dereferenced.
    const auto postal = [mdm](bool future) {
        return [mdm, future](const Void&) {
            auto api = mdm();
            return api ? api->getPostalAddresses(future) : detailsMissingClient<PostalAddressesResponse>();
        };
    };
    postalAddressProvider_ = detailsLoader<PostalAddressProvider>(scheduler, postal(false));
    futurePostalAddressesProvider_ = detailsLoader<PostalAddressProvider>(scheduler, postal(true));
    digitalAddressesProvider_ = detailsLoader<DigitalAddressesProvider>(scheduler, [mdm](const Void&) {
        auto api = mdm();
        return api ? api->getDigitalAddresses() : detailsMissingClient<DigitalAddressesResponse>();
    });
    contractProvider_ = detailsLoader<ContractProvider>(scheduler, [profile](const Void&) {
        auto api = profile();
        return api ? api->getContract() : detailsMissingClient<ContractResponse>();
    });
}

void PersonalDetailsViewModel::subscribeToLoaders() {
    std::weak_ptr<PersonalDetailsViewModel*> weak = lifetime_;
    // Wraps a sink body so that it runs only while the model exists. The lock keeps the cell
    // alive, not the model itself, so callbacks and destruction have to happen on the same thread.
    const auto with = [weak](auto body) {
        return [weak, body](const auto& value) {
            if (auto self = weak.lock())
                body(**self, value);
        };
    };

    postalAddressProvider_->output.publisher()
        .sink(with([](PersonalDetailsViewModel& self, const std::optional<PostalAddressesResponse>& answer) {
            // Only the first entry counts as the current address. An empty answer leaves the
            // address that was there before.
            if (answer && !answer->addresses.empty())
                self.currentAddress = answer->addresses.front();
        }))
        .store(cancellables);
    futurePostalAddressesProvider_->output.publisher()
        .sink(with([](PersonalDetailsViewModel& self, const std::optional<PostalAddressesResponse>& answer) {
            // Unlike the current address, an empty list is stored here, so a section whose last
            // entry has gone becomes empty.
            if (answer)
                self.futureAddresses = answer->addresses;
        }))
        .store(cancellables);
    digitalAddressesProvider_->output.publisher()
        .sink(with([](PersonalDetailsViewModel& self, const std::optional<DigitalAddressesResponse>& answer) {
            if (answer)
                self.digitalAddresses = answer->addresses;
        }))
        .store(cancellables);

    // Every failure is shown: a transport failure or an answer that does not decode would
    // otherwise leave an empty or stale section without a word.
    postalAddressProvider_->error.publisher()
        .sink(with([](PersonalDetailsViewModel& self, const std::optional<Error>& failure) {
            // An empty error value is ignored, so a stored error stays until one of the reload or
            // retry methods clears it.
            if (failure)
                self.currentAddressError = failure;
        }))
        .store(cancellables);
    futurePostalAddressesProvider_->error.publisher()
        .sink(with([](PersonalDetailsViewModel& self, const std::optional<Error>& failure) {
            if (failure)
                self.futureAddressesError = failure;
        }))
        .store(cancellables);
    digitalAddressesProvider_->error.publisher()
        .sink(with([](PersonalDetailsViewModel& self, const std::optional<Error>& failure) {
            if (failure)
                self.digitalAddressesError = failure;
        }))
        .store(cancellables);

    bindLoadingState();

    contractProvider_->output.publisher()
        .sink(with([](PersonalDetailsViewModel& self, const std::optional<ContractResponse>& contract) {
            // The flag is optional in the contract; when it is absent, isMdmAvailable keeps its
            // earlier value.
            if (contract && contract->profileParameters.mdmFuncAvailable)
                self.isMdmAvailable = *contract->profileParameters.mdmFuncAvailable;
        }))
        .store(cancellables);
}

void PersonalDetailsViewModel::bindLoadingState() {
    // The overlay stays while any load runs: the first load to end must not hide it while the
    // others still run. A loader publishes its new flag before it stores it, so the delivered
    // value stands for the loader that reports.
    std::weak_ptr<PersonalDetailsViewModel*> weak = lifetime_;
    // The reporter number must match the loader's position in the stored array, because that slot
    // is skipped as outdated. Example: loader 0 reports false while stored[0] is still true and
    // stored[2] is true. Slot 0 is skipped, slot 2 makes the result true, and the overlay stays.
    // When loader 2 later reports false and the rest are idle, the result is false.
    const auto flags = [weak](int reporter) {
        return [weak, reporter](const bool& loading) {
            auto self = weak.lock();
            if (!self)
                return;
            auto& model = **self;
            const std::array<bool, 4> stored{model.postalAddressProvider_->isLoading.peek(),
                                             model.futurePostalAddressesProvider_->isLoading.peek(),
                                             model.digitalAddressesProvider_->isLoading.peek(),
                                             model.contractProvider_->isLoading.peek()};
            bool any = loading;
            for (int i = 0; i < 4; ++i)
                any = any || (i != reporter && stored[static_cast<std::size_t>(i)]);
            // Writing only on a change spares observers a notification when, say, a second loader
            // starts while the first still runs.
            if (model.isLoading.peek() != any)
                model.isLoading = any;
        };
    };
    postalAddressProvider_->isLoading.publisher().sink(flags(0)).store(cancellables);
    futurePostalAddressesProvider_->isLoading.publisher().sink(flags(1)).store(cancellables);
    digitalAddressesProvider_->isLoading.publisher().sink(flags(2)).store(cancellables);
    contractProvider_->isLoading.publisher().sink(flags(3)).store(cancellables);
}

// An error wins over data: an address loaded earlier is hidden while currentAddressError is set.
bool PersonalDetailsViewModel::showCurrentAddress() const {
    return currentAddress.value().has_value() && !currentAddressError.value();
}
bool PersonalDetailsViewModel::showFutureAddresses() const {
    return !futureAddresses.value().empty() && !futureAddressesError.value();
}
bool PersonalDetailsViewModel::showDigitalAddresses() const {
    return !digitalAddresses.value().empty() && !digitalAddressesError.value();
}
// This is not the opposite of showFutureAddresses(): with an error set both are false, so a failed
// section is not presented as an empty one.
bool PersonalDetailsViewModel::isFutureAddressesSectionEmpty() const {
    return futureAddresses.value().empty() && !futureAddressesError.value();
}
bool PersonalDetailsViewModel::isDigitalAddressesSectionEmpty() const {
    return digitalAddresses.value().empty() && !digitalAddressesError.value();
}
// The digital address list may be empty here; only a failed load or a missing mdm permission in
// the contract hides the entry.
bool PersonalDetailsViewModel::showChangeContactDetails() const {
    return isMdmAvailable.value() && !digitalAddressesError.value();
}

// Leaves the current address alone, since the constructor loads it and retryCurrentAddress()
// repeats it. Each error is cleared before its loader starts, so that a failure delivered during
// the reload is not wiped out afterwards.
void PersonalDetailsViewModel::reload() {
    contractProvider_->reload(false);
    digitalAddressesError = std::nullopt;
    digitalAddressesProvider_->reload(false);
    futureAddressesError = std::nullopt;
    futurePostalAddressesProvider_->reload(false);
}

// If an earlier address is still held, clearing the error makes showCurrentAddress() true again
// even before the new answer arrives.
void PersonalDetailsViewModel::retryCurrentAddress() {
    currentAddressError = std::nullopt;
    postalAddressProvider_->reload(false);
}

void PersonalDetailsViewModel::retryFutureAddresses() {
    futureAddressesError = std::nullopt;
    futurePostalAddressesProvider_->reload(false);
}

void PersonalDetailsViewModel::retryDigitalAddresses() {
    digitalAddressesError = std::nullopt;
    digitalAddressesProvider_->reload(false);
}

// The validity date comes from the loaded current address and not from the address passed in, and
// is nullopt when none is loaded. The link, by contrast, stays live: it reads and writes
// activeUpdateAddressLink for as long as the model exists, then reads false and ignores writes.
UpdateAddressFormData PersonalDetailsViewModel::updateAddressFormData(const PostalAddress& address) {
    const auto& current = currentAddress.peek();
    std::weak_ptr<PersonalDetailsViewModel*> weak = lifetime_;
    Binding<bool> link(
        [weak] {
            auto self = weak.lock();
            return self && (**self).activeUpdateAddressLink.value();
        },
        [weak](bool value) {
            if (auto self = weak.lock())
                (**self).activeUpdateAddressLink = value;
        });
    return UpdateAddressFormData{address, digitalAddresses.peek(),
                                 current ? current->validFrom : std::nullopt, std::move(link)};
}

} // namespace hvk
