/*
 * Builds the notification settings overview: banners, a row leading to the channels, switches for
 * payments, documents and messages, and a row for account alerts. Loading is a chain: appearing
 * while logged in loads the channels, and their answer fills in the channel names and then starts
 * the settings load, whose filtered result goes to the view model. The switches stay disabled
 * until settings have been read. Each switch has its own loader that sends the opposite of a view
 * model flag, and a subscription on the screen turns that flag once the write succeeds. Callbacks
 * hold weak pointers, so they do nothing after the view's state objects are gone.
 */
#include "VestrelAppSettings/Overview/NotificationsOverview.h"

#include "VestrelAppSettings/Api/VeslApiNotificationSettingsProtocol.h"
#include "VestrelAppSettings/Channels/NotificationsChannelView.h"
#include "VestrelAppSettings/Overview/NotificationsOverviewViewModel.h"
#include "VestrelCore/App/AppCore.h"
#include "VestrelCore/App/NavigationModel.h"
#include "VestrelCore/Design/AssetImages.h"
#include "VestrelCore/Design/ColorAssets.h"
#include "VestrelCore/Design/Typography.h"
#include "VestrelCore/Extensions/ErrorBanners.h"
#include "VestrelCore/Extensions/ThemedListModifiers.h"
#include "VestrelCore/Extensions/ViewModifiers.h"
#include "VestrelCore/L10n/L10n.h"
#include "VestrelCore/Networking/URLQueryHelpers.h"
#include "VestrelCore/UI/DynamicToolbarModifier.h"
#include "VestrelCore/UI/ListRows.h"
#include "VestrelCore/UI/LoadingView.h"
#include "VestrelCore/UI/NetworkFallback.h"
#include "VestrelCore/UI/ReloadingToggle.h"
#include "VestrelCore/UI/StatusBanner.h"
#include "di/Container.h"
#include "dispatch/MainQueue.h"
#include "ui/Views.h"

#include <algorithm>
#include <string>
#include <utility>

namespace hvk {

namespace {

using OverviewModel = NotificationsOverviewViewModel;

// Resolved on the first call and kept for the rest of the process, so a later change in the
// container is not picked up. It is reached only when the view was given no client of its own.
std::shared_ptr<const VeslApiNotificationSettingsProtocol> overviewSharedApi() {
    static const std::shared_ptr<const VeslApiNotificationSettingsProtocol> api =
        Container::shared().resolve<VeslApiNotificationSettingsProtocol>();
    return api;
}

// Sets just the scheduler; the remaining settings keep the defaults of the provider's own
// configuration.
template <class P> typename P::Configuration overviewLoaderConfiguration(const SchedulerPtr& scheduler) {
    typename P::Configuration configuration;
    configuration.scheduler = scheduler;
    return configuration;
}

// The static keeps the returned reference valid for the whole run and parses the route once.
const URL& overviewAccountAlertsRoute() {
    static const URL url = urlFromStaticString("//app-settings/notifications-accounts");
    return url;
}

// {"A", "B"} gives "A, B" and an empty list gives an empty string. The separator depends on text
// already being there, so an empty name at the front adds no leading comma.
std::string overviewJoined(const std::vector<std::string>& names) {
    std::string joined;
    for (const auto& name : names) {
        if (!joined.empty())
            joined += ", ";
        joined += name;
    }
    return joined;
}

// One contract switch: it shows the model's flag; flipping sends the opposite of that flag, and
// only the loader's success (handled by the screen) turns the flag. Before the settings have been
// read the flag is no setting of the bank's: a flip then sent a guess, and the read that came after
// the write set the flag back.
struct OverviewSwitch {
    std::string title;
    // A pointer to member lets this one type serve any of the model's flags; it has to name the
    // same flag that the screen inverts for `provider`.
    Published<bool> OverviewModel::*flag;
    std::shared_ptr<NotificationsOverview::SwitchProvider> provider;
    std::weak_ptr<OverviewModel> model;
    std::string identifier;
    // False keeps the toggle disabled, so the first flip starts from a value that was really
    // loaded.
    bool settingsRead = false;

    AnyView body(ViewContext& cx) const {
        auto& loader = cx.observedObject(provider);
        const auto strong = model.lock();
        // A model that is already gone shows as off.
        const bool isOn = strong && (strong.get()->*flag).value();
        const std::weak_ptr<NotificationsOverview::SwitchProvider> weakLoader = provider;
        // Used both for a flip and for a retry. With the flag false it sends true; if the write
        // fails the flag is still false, so a retry sends true again rather than the reverse.
        const auto send = [weakLoader, weakModel = model, member = flag] {
            auto loader = weakLoader.lock();
            auto owner = weakModel.lock();
            // A second request during a running one would be computed from a flag that has not
            // turned yet, so it is dropped here as well as by the disabled toggle.
            if (!loader || !owner || loader->isLoading.peek())
                return;
            // The optional is spelled out because false is a real value to send and must not be
            // confused with an absent input.
            loader->input = std::optional<bool>(!(owner.get()->*member).peek());
        };
        const bool loading = loader.isLoading.value();
        // The toggle's own new value is ignored: the binding keeps returning the flag as it was at
        // this render. The control therefore moves when the flag turns after a successful write,
        // not at the tap.
        return AnyView(
                   ReloadingToggle{.title = title,
                                   .titleFont = Typography::titleRegularM(),
                                   .isOn = Binding<bool>([isOn] { return isOn; }, [send](bool) { send(); }),
                                   .isLoading = loading,
                                   .hasError = loader.hasError.value(),
                                   .disabled = loading || !settingsRead,
                                   .retryAction = send})
            .accessibilityIdentifier(identifier);
    }
};

// Without an error this is an empty group rather than nothing, so the banner's slot exists either
// way.
AnyView overviewErrorBanner(const std::optional<Error>& error) {
    return error ? statusBannerView(*error) : AnyView(Group({}));
}

} // namespace

// These four types are the ones that have a switch loader in `body`. A type added here needs a
// switch and a loader there too, or its setting is passed on without a control.
const std::vector<appsettings::NotificationType>& NotificationsOverview::supportedNotificationTypes() {
    static const std::vector<appsettings::NotificationType> types{
        appsettings::NotificationType::cancelOrder, appsettings::NotificationType::paymentVisa,
        appsettings::NotificationType::eDocument, appsettings::NotificationType::secureEmail};
    return types;
}

// Keeps the order of the answer and any duplicates; settings of other types are dropped before the
// view model receives them. An empty input gives an empty result.
std::vector<NotificationSetting>
NotificationsOverview::supportedSettings(const std::vector<NotificationSetting>& settings) {
    std::vector<NotificationSetting> supported;
    const auto& types = supportedNotificationTypes();
    std::ranges::copy_if(settings, std::back_inserter(supported),
                         [&types](const NotificationSetting& setting) {
                             return std::ranges::find(types, setting.type) != types.end();
                         });
    return supported;
}

// Only the two payment flags count. Payment failed on with no active channel gives true; with one
// channel named, or with just the document or mail switch on, it gives false.
bool NotificationsOverview::showsNoActiveChannelWarning(const NotificationsOverviewViewModel& model) {
    return (model.notificationPaymentFailed.value() || model.notificationApprovePayment.value()) &&
           model.notificationChannels.value().empty();
}

AnyView NotificationsOverview::body(ViewContext& cx) const {
    cx.environmentObjectToActOn<AppCore>();
    cx.environmentObjectToActOn<NavigationModel>();
    const auto appCore = cx.environmentValues().object<AppCore>();
    const auto loaderScheduler = scheduler ? scheduler : MainQueue::scheduler();
    const auto client = api;
    // Decides at each request, not at construction, so with a supplied client the container is
    // never asked.
    const auto apiOf = [client] { return client ? client : overviewSharedApi(); };

    // The factory can be empty, in which case a default view model is created. The state object
    // keeps the model across renders, and with it the flags.
    auto viewModel = cx.stateObject([make = makeViewModel] {
        return make ? make() : std::make_shared<NotificationsOverviewViewModel>();
    });
    // The loaders capture `apiOf` by value, since they outlive this call and the locals around it.
    auto channelsProvider = cx.stateObject([apiOf, loaderScheduler] {
        return std::make_shared<ChannelsProvider>(
            overviewLoaderConfiguration<ChannelsProvider>(loaderScheduler),
            [apiOf](const Void&) { return apiOf()->getNotificationChannels(); });
    });
    auto settingsProvider = cx.stateObject([apiOf, loaderScheduler] {
        return std::make_shared<SettingsProvider>(
            overviewLoaderConfiguration<SettingsProvider>(loaderScheduler), [apiOf](const Void&) {
                return apiOf()->getContractNotificationSettings().map(
                    [](const ContractNotificationSettingsResponse& answer) {
                        return answer.notificationSettings;
                    });
            });
    });
    // Captures `cx` by reference, so it may be used only during this call. The type is copied into
    // the inner functions and fixes which setting the loader writes; the input carries just the
    // wanted state.
    const auto switchLoader = [&cx, apiOf, loaderScheduler](appsettings::NotificationType type) {
        return cx.stateObject([apiOf, loaderScheduler, type] {
            return std::make_shared<NotificationsOverview::SwitchProvider>(
                overviewLoaderConfiguration<NotificationsOverview::SwitchProvider>(loaderScheduler),
                [apiOf, type](const bool& enabled) {
                    return apiOf()->updateContractNotificationSetting(enabled, type);
                });
        });
    };
    // The pairing of type, loader and flag is repeated three times: here, in the switch rows and
    // in the success handlers near the end. A loader matched with another flag there would write
    // one setting and turn the switch of another.
    auto paymentFailedProvider = switchLoader(appsettings::NotificationType::cancelOrder);
    auto paymentApprovedProvider = switchLoader(appsettings::NotificationType::paymentVisa);
    auto newDocumentProvider = switchLoader(appsettings::NotificationType::eDocument);
    auto incomingMailProvider = switchLoader(appsettings::NotificationType::secureEmail);

    auto& model = cx.observedObject(viewModel);
    auto& channels = cx.observedObject(channelsProvider);
    auto& settings = cx.observedObject(settingsProvider);
    // The closures below end up inside views and subscriptions, so they hold these weak pointers
    // instead of extending the life of the state objects.
    const std::weak_ptr<OverviewModel> weakModel = viewModel;
    const std::weak_ptr<ChannelsProvider> weakChannels = channelsProvider;
    const std::weak_ptr<SettingsProvider> weakSettings = settingsProvider;

    // 1. The banners, each in a slot of its own: the channel warning that comes or goes above the
    // permission banner leaves the identity of its button alone, so a tap at that moment still asks.
    std::vector<std::pair<std::string, AnyView>> banners;
    // Waits until the settings loader has an input, so the warning is not derived from the flags
    // before settings have been requested. By that time the channel names have been stored as
    // well, because that load is started after them.
    if (settings.input.value().has_value() && showsNoActiveChannelWarning(model))
        banners.emplace_back(
            "no_active_channel",
            AnyView(StatusBanner::initWithHtmlContent(
                        status_banner::Warning{.autoDismiss = false},
                        L10n::appsettings_notifications_overview_no_active_channel_title(), {},
                        L10n::appsettings_notifications_overview_no_active_channel_desc(), false, true,
                        Binding<bool>(
                            [weakModel] {
                                // Evaluated again on each read, so the warning follows the flags
                                // and the channel names. Writes are ignored: it cannot be
                                // dismissed and goes away when its condition no longer holds.
                                auto self = weakModel.lock();
                                return self && showsNoActiveChannelWarning(*self);
                            },
                            [](bool) {}),
                        20, 5))
                .accessibilityIdentifier(noActiveChannelIdentifier));
    if (model.notificationsNotAuthorized.value()) {
        const auto status = model.notificationStatus.value();
        // A status that is not known yet is treated like one where the user has not been asked, so
        // the button offers to enable notifications. With any other status it takes the second
        // label; the action is the same in both cases.
        const bool notAsked = !status || *status == UNAuthorizationStatus::notDetermined;
        StatusBanner banner{
            .kind = status_banner::Warning{.autoDismiss = false},
            .title = L10n::appsettings_notifications_overview_notifications_not_active_title(),
            .isPresented = Binding<bool>(
                [weakModel] {
                    auto self = weakModel.lock();
                    return self && self->notificationsNotAuthorized.peek();
                },
                [weakModel](bool shown) {
                    // Dismissing writes the shown state into the model's flag, and since the flag
                    // also decides whether the banner is built, the next render leaves it out.
                    if (auto self = weakModel.lock())
                        self->notificationsNotAuthorized = shown;
                }),
            .content =
                [notAsked, weakModel] {
                    const auto label =
                        notAsked
                            ? L10n::appsettings_notifications_overview_enable_notifications_button()
                            : L10n::
                                  appsettings_notifications_overview_notifications_not_active_action_button();
                    return VStack(
                        {.alignment = HAlign::leading, .spacing = 8},
                        {
                            Text(
                                L10n::
                                    appsettings_notifications_overview_notifications_not_active_description()),
                            Button(label,
                                   [weakModel] {
                                       // The model handles the tap for both labels, so the view
                                       // does not need to know what enabling involves at that
                                       // status.
                                       if (auto self = weakModel.lock())
                                           self->enableNotifications();
                                   })
                                .foregroundColor(ColorAssets::semanticWarning500())
                                .accessibilityIdentifier(enableButtonIdentifier),
                        });
                },
        };
        banners.emplace_back("not_authorized",
                             AnyView(banner).accessibilityIdentifier(notAuthorizedIdentifier));
    }
    // These four slots are present on each render and hold an empty group when there is no error.
    // The document and mail loaders have no slot here; their failures show through `hasError` on
    // their toggles.
    banners.emplace_back("channels_error", overviewErrorBanner(channels.error.value()));
    banners.emplace_back("settings_error", overviewErrorBanner(settings.error.value()));
    banners.emplace_back("approve_payment_error",
                         overviewErrorBanner(cx.observedObject(paymentApprovedProvider).error.value()));
    banners.emplace_back("payment_failed_error",
                         overviewErrorBanner(cx.observedObject(paymentFailedProvider).error.value()));

    // 2. The channels.
    // Made once per screen, so the item keeps its identifier.
    auto& headerText = cx.state<std::vector<MultilineContent::Item>>(
        std::vector<MultilineContent::Item>{{L10n::appsettings_notifications_overview_title(),
                                             L10n::appsettings_notifications_overview_description()}});
    auto channelsHeader = HStack(
        {.alignment = VAlign::center},
        {
            assetImage("Illustrations/Notifications/PushNotification/50x90")
                .accessibilityLabel(L10n::appsettings_notifications_overview_push_notifications_voice()),
            AnyView(MultilineContent{headerText.get()})
                .accessibilityAddTraits(AccessibilityTraits::isHeader)
                .foregroundColor(ColorAssets::typographyText())
                .padding(),
        });
    // Shows the names stored by the channels subscription below, and no text while that list is
    // empty.
    auto channelsRow = NavigationLink(HStack({
                                          Text(L10n::appsettings_notifications_channels_title()),
                                          Spacer(),
                                          Text(overviewJoined(model.notificationChannels.value()))
                                              .foregroundColor(ColorAssets::typographyTextSecondary()),
                                      }),
                                      [] { return themedListStyle(AnyView(NotificationsChannelView{})); })
                           .listRowBackground(ColorAssets::backgroundSurface())
                           .accessibilityIdentifier(channelsRowIdentifier);

    // 3. to 5. The switches.
    const bool settingsRead = settings.output.value().has_value();
    // The flag and the loader are passed separately, so each call must use the pair set up above.
    const auto switchRow = [weakModel, settingsRead](std::string title, Published<bool> OverviewModel::*flag,
                                                     std::shared_ptr<NotificationsOverview::SwitchProvider> provider,
                                                     const char* id) {
        return AnyView(OverviewSwitch{std::move(title), flag, std::move(provider), weakModel, id, settingsRead})
            .listRowBackground(ColorAssets::backgroundSurface());
    };
    std::vector<AnyView> paymentRows{
        switchRow(L10n::appsettings_notifications_overview_payment_failed_label(),
                  &OverviewModel::notificationPaymentFailed, paymentFailedProvider, paymentFailedIdentifier)};
    // Just the row is conditional. Its loader, error slot and success handler are set up in either
    // case, so hiding the row does not disturb them.
    if (model.displayPaymentToggle.value())
        paymentRows.push_back(switchRow(L10n::appsettings_notifications_overview_approve_payment_label(),
                                        &OverviewModel::notificationApprovePayment, paymentApprovedProvider,
                                        approvePaymentIdentifier));

    // 6. The account alerts.
    const std::weak_ptr<AppCore> weakCore = appCore;
    auto accountAlertsRow =
        NavigationLink(HStack({Text(L10n::appsettings_notifications_overview_income_expenses_balance_label()),
                               Spacer()}),
                       [weakCore] {
                           // The destination is looked up through the app core when the link
                           // builds it, and an empty view stands in if the core is gone.
                           auto core = weakCore.lock();
                           return core ? core->view(overviewAccountAlertsRoute()) : AnyView();
                       })
            .listRowBackground(ColorAssets::backgroundSurface())
            .accessibilityIdentifier(accountAlertsRowIdentifier);

    // The banners go in as key and view pairs, and the string keys give each its identity. Keys
    // must therefore be distinct and stay the same between renders.
    auto list = List({
        AnyView(Group({detail::forEach(std::move(banners))}))
            .listRowBackground(ColorAssets::backgroundSurface()),
        Section({std::move(channelsRow)}, channelsHeader),
        Section(L10n::generic_payment(), std::move(paymentRows)),
        Section(L10n::appsettings_notifications_overview_documents_label(),
                {switchRow(L10n::appsettings_notifications_overview_new_documents_label(),
                           &OverviewModel::notificationNewEDocumentAvailable, newDocumentProvider,
                           newDocumentsIdentifier)}),
        Section(L10n::appsettings_notifications_overview_messaging_label(),
                {switchRow(L10n::appsettings_notifications_overview_incoming_mail_label(),
                           &OverviewModel::notificationIncomingMail, incomingMailProvider,
                           incomingMailIdentifier)}),
        Section({std::move(accountAlertsRow)}),
    });
    // From here on `screen` is wrapped step by step, each result replacing the last, so a modifier
    // applied later encloses the earlier ones.
    AnyView screen = VStack({.alignment = HAlign::center, .spacing = 0}, {std::move(list)})
                         .accessibilityIdentifier(identifier);

    // A write's success turns its flag; a failure leaves it as it was.
    const auto invertOnSuccess = [weakModel](
                                     const std::shared_ptr<NotificationsOverview::SwitchProvider>& provider,
                                     Published<bool> OverviewModel::*flag, AnyView view) {
        return view.onReceive(provider->output.publisher(),
                              std::function<void(const std::optional<Void>&)>(
                                  [weakModel, flag](const std::optional<Void>& done) {
                                      auto self = weakModel.lock();
                                      if (done && self)
                                          self.get()->*flag = !(self.get()->*flag).peek();
                                  }));
    };
    // Each loader is subscribed once with its flag. A second subscription for the same pair would
    // invert the flag twice and leave the switch where it was.
    screen = invertOnSuccess(paymentFailedProvider, &OverviewModel::notificationPaymentFailed, screen);
    screen = invertOnSuccess(paymentApprovedProvider, &OverviewModel::notificationApprovePayment, screen);
    screen = invertOnSuccess(newDocumentProvider, &OverviewModel::notificationNewEDocumentAvailable, screen);
    screen = invertOnSuccess(incomingMailProvider, &OverviewModel::notificationIncomingMail, screen);

    // The permission can be changed in the system settings while the app is in the background, so
    // the status is read again on return.
    screen = onSceneWillEnterForeground(screen, [weakModel] {
        if (auto self = weakModel.lock())
            self->updateAuthorizationStatus();
    });
    // Logged out, nothing is requested. Otherwise the profile is loaded if needed, while the
    // channels are loaded again on each appearance, for instance after coming back from the
    // channels screen. The settings are not requested here because the channels answer does that.
    screen = screen.onAppear([weakCore, weakModel, weakChannels] {
        auto core = weakCore.lock();
        if (!core || !core->isLoggedIn())
            return;
        auto self = weakModel.lock();
        if (self)
            self->profileProvider.peek()->loadIfNeeded();
        if (auto loader = weakChannels.lock())
            loader->reload(false);
        if (self)
            self->updateAuthorizationStatus();
    });
    // The second link of the loading chain. An empty output stops it, so without a channels answer
    // the settings are not requested and the switches stay disabled. The names are stored before
    // the reload so that the warning about inactive channels is judged against the current list.
    screen = screen.onReceive(
        channelsProvider->output.publisher(),
        std::function<void(const std::optional<NotificationsChannelResponse>&)>(
            [weakModel, weakSettings](const std::optional<NotificationsChannelResponse>& answer) {
                if (!answer)
                    return;
                if (auto self = weakModel.lock())
                    self->notificationChannels = OverviewModel::activeChannelNames(*answer);
                if (auto loader = weakSettings.lock())
                    loader->reload(false);
            }));
    // An empty output leaves the model's last settings in place. A real answer is filtered first,
    // so the model is given only types that this screen supports.
    screen = screen.onReceive(settingsProvider->output.publisher(),
                              std::function<void(const std::optional<std::vector<NotificationSetting>>&)>(
                                  [weakModel](const std::optional<std::vector<NotificationSetting>>& answer) {
                                      if (!answer)
                                          return;
                                      if (auto self = weakModel.lock())
                                          self->notificationSetting = supportedSettings(*answer);
                                  }));
    // Covers the two loads of the chain. Writes are left out because the toggle concerned shows
    // its own loading state, and the rest of the screen stays usable.
    screen = loadingOverlay(screen, {channels.isLoading.value(), settings.isLoading.value()}, 0);
    screen = screen.navigationTitle(L10n::appsettings_notifications_overview_title())
                 .navigationBarTitleDisplayMode(TitleDisplayMode::inline_);
    screen = dynamicToolbar(screen);
    // Applied after the overlay and the toolbar, so the fallback encloses them too. It is bound to
    // the channels loader's error, the first request of the chain; a settings error appears as a
    // banner instead. Writing through the binding replaces the error in the loader, which also
    // updates the matching banner slot.
    screen = networkFallback(screen,
                             Binding<std::optional<Error>>(
                                 [weakChannels] {
                                     auto loader = weakChannels.lock();
                                     return loader ? loader->error.peek() : std::optional<Error>();
                                 },
                                 [weakChannels](std::optional<Error> error) {
                                     if (auto loader = weakChannels.lock())
                                         loader->error = std::move(error);
                                 }),
                             false, true, true, nullptr, nullptr);
    return backport(screen.background(ColorAssets::backgroundDefault(), Edges::all)).listBackgroundHidden();
}

} // namespace hvk
