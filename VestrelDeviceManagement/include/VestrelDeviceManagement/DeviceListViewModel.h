#pragma once
// The state of the device list: this device and the others as the last load gave them, and the
// outcomes of deletions. Deleting another device ends in a banner, deleting this device in a
// full-screen result whose button logs the customer out. Every deletion is signed with the
// current contract's device key, so a session alone cannot remove a second factor.
#include "VestrelCore/Loading/Provider.h"
#include "VestrelDeviceManagement/DeviceServices.h"
#include "reactive/Published.h"

#include <array>
#include <chrono>
#include <optional>
#include <string>
#include <vector>

namespace hvk {

class DeviceListViewModel final : public ObservableObject {
public:
    using DevicesProvider = Provider<Void, DevicesOfContract>;
    using DeletionProvider = Provider<Device, Void>;

    /// How long the loading overlay stays after the logout was asked for.
    static constexpr std::chrono::milliseconds loadingResetDelay{1500};

    explicit DeviceListViewModel(DeviceServices services = {});
    ~DeviceListViewModel() override;

    Published<std::optional<Device>> currentDevice{this, std::nullopt};
    Published<std::optional<std::vector<Device>>> otherDevices{this, std::nullopt};
    /// The failure of the last load of the list.
    Published<std::optional<Error>> error{this, std::nullopt};
    Published<std::optional<Error>> currentDeviceError{this, std::nullopt};
    Published<std::optional<Error>> otherDeviceError{this, std::nullopt};
    Published<bool> isLoading{this, false};
    Published<bool> showsOtherDeviceSuccessBanner{this, false};
    Published<bool> showsOtherDeviceErrorBanner{this, false};
    Published<bool> showsCurrentDeviceErrorScreen{this, false};
    Published<bool> showsCurrentDeviceSuccessScreen{this, false};
    /// The display name of the device of the most recent deletion outcome.
    Published<std::string> deletedDeviceName{this, std::string()};

    std::shared_ptr<DevicesProvider> devicesProvider;
    std::shared_ptr<DeletionProvider> deleteCurrentDeviceProvider;
    std::shared_ptr<DeletionProvider> deleteOtherDeviceProvider;
    CancellableSet cancellables;

    /// Loads the list unless a load runs.
    void loadDevices();
    /// This device (same id as `currentDevice`) goes to the deletion of this device, any other
    /// to the deletion of another device; a new deletion of a kind replaces a running one.
    void requestDeletion(const Device& device);
    /// The success result's button: the overlay shows, the result closes, the logout is asked
    /// for, and the overlay goes after `loadingResetDelay`.
    void logOutAfterDeletion();
    /// Clears `isLoading` after `loadingResetDelay` on the queue, if the model still exists.
    void delayedReset();

    /// Whether a failed load of the list is shown in the list (an error row): every failure but
    /// a missing connection and a server error, which the full-screen errors show, and an
    /// expired session, which ends.
    static bool showsLoadErrorRow(const Error& error);

private:
    void subscribe();
    DeviceServices services_;
    ScheduledTask reset_;
    std::array<bool, 3> loadingFlags_{};
};

} // namespace hvk
