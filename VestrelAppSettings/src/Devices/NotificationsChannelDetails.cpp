/*
 * Shows the devices registered for push notifications, with this device in a section of its own
 * and the others below it, each with a button to deregister it. A model kept as the view's state
 * object owns two loaders, one for the list and one for deregistering, which share a single
 * client. Appearing on screen loads the list; a tap hands a device id to the second loader, whose
 * success reloads the list and so redraws the rows. This device is recognised by comparing the end
 * of a device id with the vendor identifier, both when splitting the list and when refusing to
 * deregister.
 */
#include "VestrelAppSettings/Devices/NotificationsChannelDetails.h"

#include "VestrelCore/Design/ColorAssets.h"
#include "VestrelCore/Design/Typography.h"
#include "VestrelCore/Extensions/ErrorBanners.h"
#include "VestrelCore/L10n/L10n.h"
#include "VestrelCore/Networking/PushDeviceRegistration.h"
#include "VestrelCore/UI/NetworkFallback.h"
#include "VestrelCore/UI/PlainButtonStyle.h"
#include "VestrelCore/UI/StatusBanner.h"
#include "di/Container.h"
#include "dispatch/MainQueue.h"
#include "reactive/AnyCancellable.h"
#include "ui/Views.h"

#include <utility>

namespace hvk {

// A device counts as this one when its id ends with the vendor identifier. With identifier "77"
// and ids "a-77", "b-12", "c-77", `current` becomes "a-77" and `others` holds "b-12"; the second
// match "c-77" goes into neither, so it is not offered for deregistration.
RegisteredDevicesSplit RegisteredDevicesSplit::make(const std::vector<DevicesResponse::Device>& devices,
                                                    const std::string& vendorIdentifier) {
    RegisteredDevicesSplit split;
    for (const auto& device : devices) {
        // Every string ends with the empty string, so without the emptiness test an unknown
        // identifier would match the first device and drop the rest. With the test, such devices
        // all land in `others`.
        const bool isThis = !vendorIdentifier.empty() && device.deviceId.ends_with(vendorIdentifier);
        if (!isThis)
            split.others.push_back(device);
        else if (!split.current)
            split.current = device;
    }
    return split;
}

namespace {

using DevicesListProvider = Provider<Void, std::vector<DevicesResponse::Device>>;

// Shared by both loaders so that they run with the same timing and on the same scheduler; the
// template is needed because each provider type has its own `Configuration`.
template <class P> typename P::Configuration devicesConfiguration(const SchedulerPtr& scheduler) {
    typename P::Configuration configuration;
    configuration.delay = Scheduler::Duration::zero();
    configuration.debounce = Scheduler::Duration::zero();
    configuration.timeout = defaultTimeout();
    configuration.retries = 0;
    configuration.scheduler = scheduler;
    return configuration;
}

/// The screen's loaders; a successful deregistration loads the list again.
class RegisteredDevicesModel : public ObservableObject {
public:
    // The vendor identifier is read once, here, and stays fixed for the life of the model. The
    // client, in contrast, is resolved on the first request.
    explicit RegisteredDevicesModel(NotificationsChannelDetails::Services services) {
        if (!services.devicesApi)
            services.devicesApi = [] { return Container::shared().resolve<VeslApiDevicesProtocol>(); };
        if (!services.vendorIdentifier)
            services.vendorIdentifier = [] { return PushDeviceContext::live().vendorIdentifier(); };
        if (!services.scheduler)
            services.scheduler = MainQueue::scheduler();
        auto kept = std::make_shared<std::shared_ptr<VeslApiDevicesProtocol>>();
        // Both loaders copy this function, and the copies share `kept`, so whichever loader runs
        // first resolves the client for the other.
        auto api = [kept, resolve = services.devicesApi] {
            if (!*kept)
                *kept = resolve();
            return *kept;
        };
        vendorIdentifier = services.vendorIdentifier();
        devicesProvider = std::make_shared<DevicesListProvider>(
            devicesConfiguration<DevicesListProvider>(services.scheduler), [api](const Void&) {
                return api()->getRegisteredDevices(std::nullopt).map([](const DevicesResponse& answer) {
                    std::vector<DevicesResponse::Device> devices;
                    for (const auto& entry : answer.pushRegisteredDevices)
                        devices.push_back(entry.device);
                    return devices;
                });
            });
        deregisterDeviceProvider = std::make_shared<DeregisterDeviceProvider>(
            devicesConfiguration<DeregisterDeviceProvider>(services.scheduler),
            [api](const std::string& deviceId) { return api()->deregisterDevice(deviceId); });
        // The output can also be published empty, which is not a finished deregistration and must
        // not trigger a reload.
        deregisterDeviceProvider->output.publisher()
            .sink([this](const std::optional<DeviceDeregisterResponse>& answer) {
                if (answer)
                    devicesProvider->reload(false);
            })
            .store(cancellables_);
    }
    // The sink above holds a plain `this`, so the subscription is dropped before any member it
    // uses is destroyed.
    ~RegisteredDevicesModel() override { cancellables_.clear(); }

    // Refuses this device by the same suffix rule as the split, so the rule holds even if a row
    // for it were shown. Otherwise the id goes to the loader through its input; there is no
    // separate call to start the request.
    void deregister(const std::string& deviceId) {
        if (!vendorIdentifier.empty() && deviceId.ends_with(vendorIdentifier))
            return;
        deregisterDeviceProvider->input = deviceId;
    }

    std::string vendorIdentifier;
    std::shared_ptr<DevicesListProvider> devicesProvider;
    std::shared_ptr<DeregisterDeviceProvider> deregisterDeviceProvider;

private:
    CancellableSet cancellables_;
};

// The title is fixed and says what failed, while the cause comes from the error's own texts. An
// error without such texts still gives a banner, just without a description. It is not dismissed
// by itself, so the failure stays visible.
AnyView deregisterFailedBanner(const Error& error) {
    const auto texts = errorBannerTexts(error);
    return AnyView(
               StatusBanner{.kind = status_banner::Warning{.autoDismiss = false},
                            .title = L10n::appsettings_notifications_channels_detail_deregister_failed_text(),
                            .description = texts ? std::optional<std::string>(texts->title) : std::nullopt})
        .accessibilityIdentifier("appsettings_devices_deregister_error");
}

} // namespace

// The loaders live in the state object, not in this view value, so the callbacks below take a weak
// pointer to the model: they do nothing once it is gone and do not keep it alive.
AnyView NotificationsChannelDetails::body(ViewContext& cx) const {
    auto model =
        cx.stateObject([services = services] { return std::make_shared<RegisteredDevicesModel>(services); });
    const std::weak_ptr<RegisteredDevicesModel> weak = model;
    auto& devices = cx.observedObject(model->devicesProvider);
    auto& deregistration = cx.observedObject(model->deregisterDeviceProvider);

    std::vector<AnyView> stack;
    if (const auto& error = devices.error.value())
        stack.push_back(statusBannerView(*error));
    if (const auto& error = deregistration.error.value())
        stack.push_back(deregisterFailedBanner(*error));
    const auto& list = devices.output.value();
    // A list with entries takes precedence over the loading state, so rows that are present stay
    // visible during a reload. The progress view appears only while there is nothing to list; an
    // empty list that is not loading adds no list at all.
    if (list && !list->empty()) {
        const auto split = RegisteredDevicesSplit::make(*list, model->vendorIdentifier);
        std::vector<AnyView> currentRows;
        if (split.current)
            currentRows.push_back(Text(split.current->displayName())
                                      .listRowBackground(ColorAssets::backgroundSurface())
                                      .accessibilityIdentifier("appsettings_devices_current"));
        std::vector<AnyView> sections{Section(std::move(currentRows))};
        if (!split.others.empty()) {
            // Rows are keyed by device id, so a row keeps its identity when another one disappears
            // after a deregistration.
            auto rows = ForEach(
                split.others, [](const DevicesResponse::Device& device) { return device.deviceId; },
                [weak](const DevicesResponse::Device& device) {
                    return HStack({.alignment = VAlign::center},
                                  {Text(device.displayName()), Spacer(),
                                   Button(
                                       [weak, id = device.deviceId] {
                                           // The button captures a copy of the id because the
                                           // device reference belongs to the row builder's call,
                                           // and the tap comes later.
                                           if (auto m = weak.lock())
                                               m->deregister(id);
                                       },
                                       Image::system("minus.circle.fill"))
                                       .accessibilityLabel(
                                           L10n::appsettings_notifications_channels_detail_deregister_voice())
                                       .accessibilityIdentifier("appsettings_devices_deregister_" +
                                                                device.deviceId)})
                        .listRowBackground(ColorAssets::backgroundSurface())
                        .accessibilityIdentifier("appsettings_devices_other_" + device.deviceId);
                });
            sections.push_back(
                Section({rows}, Text(L10n::appsettings_notifications_channels_detail_other_devices_label())
                                    .font(Typography::systemBody())));
        }
        stack.push_back(List(std::move(sections)).buttonStyle(PlainButtonStyle::shared()));
    } else if (devices.isLoading.value()) {
        stack.push_back(List({Section({}, ProgressView().frame(FrameSpec{.maxWidth = infinity}))}));
    }

    // Runs on each appearance, so returning to the screen asks for the list again.
    auto screen = VStack({.alignment = HAlign::center}, std::move(stack)).onAppear([weak] {
        if (auto m = weak.lock())
            m->devicesProvider->reload(false);
    });
    // Bound to the list loader's error alone, and writing to it replaces that error in the loader.
    // A failed deregistration does not pass through here; it is reported by its banner while the
    // list stays usable.
    const Binding<std::optional<Error>> error(
        [weak]() -> std::optional<Error> {
            auto m = weak.lock();
            return m ? m->devicesProvider->error.peek() : std::nullopt;
        },
        [weak](std::optional<Error> value) {
            if (auto m = weak.lock())
                m->devicesProvider->error = std::move(value);
        });
    return networkFallback(screen, error, false, true, true, nullptr, nullptr)
        .navigationTitle(L10n::appsettings_notifications_channels_detail_active_devices_title())
        .navigationBarTitleDisplayMode(TitleDisplayMode::inline_)
        .accessibilityIdentifier(identifier);
}

} // namespace hvk
