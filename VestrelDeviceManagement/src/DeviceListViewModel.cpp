/*
 * Holds the state behind the device list: it loads the devices, routes deletions and turns their
 * outcomes into published values. The constructor builds one provider for loading and two for
 * deletions, and subscribe() connects their outputs, errors and loading flags to the published
 * members. Requests enter through loadDevices() and requestDeletion(), and results arrive later
 * through those subscriptions, whose callbacks check a lifetime token before touching the object.
 * Once this device is deleted, logOutAfterDeletion() sends the logout route and schedules the end
 * of the loading overlay.
 */
#include "VestrelDeviceManagement/DeviceListViewModel.h"

#include "VestrelCore/App/DataURL.h"
#include "VestrelCore/UI/ErrorClassification.h"

#include <algorithm>

namespace hvk {

namespace {
// Shared by the load and the deletions: work starts without delay or debounce. With no retries a
// failure is reported at once, and a failed deletion is not sent again by itself.
template <class P> typename P::Configuration deviceListConfiguration(const SchedulerPtr& scheduler) {
    typename P::Configuration configuration;
    configuration.delay = Scheduler::Duration::zero();
    configuration.debounce = Scheduler::Duration::zero();
    configuration.timeout = defaultTimeout();
    configuration.retries = 0;
    configuration.scheduler = scheduler;
    return configuration;
}
} // namespace

DeviceListViewModel::DeviceListViewModel(DeviceServices services)
    : services_(services.resolved()) {
    // The providers capture this copy of the function instead of the model. It is called for each
    // request, so the service is looked up at that time and not at construction.
    const auto resolve = services_.service;
    devicesProvider =
        std::make_shared<DevicesProvider>(deviceListConfiguration<DevicesProvider>(services_.scheduler),
                                          [resolve](const Void&) { return resolve()->getDevices(); });
    // Each deletion provider replaces its running request when it gets a new input. Having two
    // means that deleting another device does not cancel the deletion of this one, and that their
    // outcomes stay apart.
    deleteCurrentDeviceProvider = std::make_shared<DeletionProvider>(
        deviceListConfiguration<DeletionProvider>(services_.scheduler),
        [resolve](const Device& device) { return resolve()->deleteDevice(device); });
    // Another device is a second factor as well: its deletion is signed too, never sent on
    // the strength of the session alone.
    deleteOtherDeviceProvider = std::make_shared<DeletionProvider>(
        deviceListConfiguration<DeletionProvider>(services_.scheduler),
        [resolve](const Device& device) { return resolve()->deleteDevice(device); });
    // Comes last because subscribe() dereferences all three providers.
    subscribe();
}

DeviceListViewModel::~DeviceListViewModel() {
    // The pending reset and the subscriptions hold a raw this, so both are ended before the
    // members go away.
    reset_.cancel();
    cancellables.clear();
}

void DeviceListViewModel::subscribe() {
    const auto alive = lifetime();
    devicesProvider->output.publisher()
        .sink([this, alive](const std::optional<DevicesOfContract>& devices) {
            // An empty output is skipped, so the devices already shown stay until a new list
            // replaces them.
            if (!devices || !alive.lock())
                return;
            currentDevice = devices->first;
            otherDevices = devices->second;
        })
        .store(cancellables);
    // Empty values are passed on here, unlike in the output handler, so the shown error goes away
    // when the provider clears its own.
    devicesProvider->error.publisher()
        .sink([this, alive](const std::optional<Error>& failure) {
            if (alive.lock())
                error = failure;
        })
        .store(cancellables);

    // A flag's publisher sends the new value before it is stored: each loader's is kept here.
    const auto loadingOf = [this, alive](std::size_t index) {
        return [this, alive, index](const bool& loading) {
            if (!alive.lock())
                return;
            // The overlay stays while one of the three is busy. If a deletion starts during a
            // load, the flags go from true, false, true to false, false, true when the load ends,
            // and isLoading remains true.
            loadingFlags_[index] = loading;
            isLoading = loadingFlags_[0] || loadingFlags_[1] || loadingFlags_[2];
        };
    };
    devicesProvider->isLoading.publisher().sink(loadingOf(0)).store(cancellables);
    deleteCurrentDeviceProvider->isLoading.publisher().sink(loadingOf(1)).store(cancellables);
    deleteOtherDeviceProvider->isLoading.publisher().sink(loadingOf(2)).store(cancellables);

    // Reads the name from the request itself, so it is right even if the list has changed since.
    // Without an input it is empty.
    const auto inputName = [](const DeletionProvider& provider) {
        const auto& input = provider.input.peek();
        return input ? input->displayName : std::string();
    };
    deleteCurrentDeviceProvider->output.publisher()
        .sink([this, alive, inputName](const std::optional<Void>& done) {
            if (!done || !alive.lock())
                return;
            // Set before the flag, so that a view reacting to the flag finds the right name.
            deletedDeviceName = inputName(*deleteCurrentDeviceProvider);
            showsCurrentDeviceSuccessScreen = true;
        })
        .store(cancellables);
    deleteCurrentDeviceProvider->error.publisher()
        .sink([this, alive, inputName](const std::optional<Error>& failure) {
            if (!failure || !alive.lock())
                return;
            deletedDeviceName = inputName(*deleteCurrentDeviceProvider);
            currentDeviceError = failure;
            // Without a connection or when unauthorized, only currentDeviceError is set; a 404 or
            // a 500 opens the failure screen as well.
            if (!isNotConnectedToInternet(*failure) && !isUnauthorized(*failure))
                showsCurrentDeviceErrorScreen = true;
        })
        .store(cancellables);
    deleteOtherDeviceProvider->output.publisher()
        .sink([this, alive, inputName](const std::optional<Void>& done) {
            if (!done || !alive.lock())
                return;
            const auto& input = deleteOtherDeviceProvider->input.peek();
            deletedDeviceName = inputName(*deleteOtherDeviceProvider);
            showsOtherDeviceSuccessBanner = true;
            if (input && otherDevices.peek()) {
                // Edits a copy and assigns it once. Rows are removed by id, duplicates included:
                // d2, d3, d2 without d2 leaves d3, with no new load.
                auto remaining = *otherDevices.peek();
                std::erase_if(remaining, [&](const Device& d) { return d.id == input->id; });
                otherDevices = std::move(remaining);
            }
        })
        .store(cancellables);
    deleteOtherDeviceProvider->error.publisher()
        .sink([this, alive, inputName](const std::optional<Error>& failure) {
            if (!failure || !alive.lock())
                return;
            deletedDeviceName = inputName(*deleteOtherDeviceProvider);
            otherDeviceError = failure;
            if (!isNotConnectedToInternet(*failure) && !isInternalServerError(*failure))
                showsOtherDeviceErrorBanner = true;
        })
        .store(cancellables);
}

void DeviceListViewModel::loadDevices() {
    // A call while a load is running starts no second request.
    devicesProvider->reload(false);
}

void DeviceListViewModel::requestDeletion(const Device& device) {
    // Only the id is compared, so a renamed device still matches. Before a load has delivered the
    // current device, each deletion takes the other path.
    const auto& current = currentDevice.peek();
    if (current && current->id == device.id)
        deleteCurrentDeviceProvider->input = device;
    else
        deleteOtherDeviceProvider->input = device;
}

void DeviceListViewModel::logOutAfterDeletion() {
    // Set directly, past loadingFlags_, so no provider will clear it; delayedReset() has to.
    isLoading = true;
    showsCurrentDeviceSuccessScreen = false;
    services_.respond(DataURL::logout());
    delayedReset();
}

void DeviceListViewModel::delayedReset() {
    // Drops an earlier reset, so that it cannot end the overlay before the new delay has run out.
    reset_.cancel();
    const auto alive = lifetime();
    reset_ = services_.scheduler->schedule(loadingResetDelay, [this, alive] {
        if (alive.lock())
            isLoading = false;
    });
}

// Picks the failures shown as a row inside the list: a 404 or a timeout gives one, while a lost
// connection, a 500 or a 401 does not.
bool DeviceListViewModel::showsLoadErrorRow(const Error& failure) {
    return !isNotConnectedToInternet(failure) && !isInternalServerError(failure) && !isUnauthorized(failure);
}

} // namespace hvk
