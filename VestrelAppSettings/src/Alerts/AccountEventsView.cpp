/*
 * Puts the alert screen of one account together from the view model: messages on top, then the
 * alias field, then the alert sections. Appearing starts the model's load, and the answers come
 * back through the model's published fields, which the parts observe. The alias is saved through
 * the model, while the alert sections save through the queues placed in their environment. Errors
 * from the API become rows among the messages, and some loaders also pass their error to a network
 * fallback around the screen.
 */
#include "VestrelAppSettings/Alerts/AccountEventsView.h"

#include "VestrelAppSettings/Alerts/AccountEventSections.h"
#include "VestrelCore/Design/ColorAssets.h"
#include "VestrelCore/Extensions/BindingHelpers.h"
#include "VestrelCore/Extensions/ErrorBanners.h"
#include "VestrelCore/Extensions/ViewModifiers.h"
#include "VestrelCore/L10n/L10n.h"
#include "VestrelCore/UI/CustomTextField.h"
#include "VestrelCore/UI/KeyboardHandling.h"
#include "VestrelCore/UI/NetworkFallback.h"
#include "VestrelCore/UI/StatusBanner.h"
#include "ui/Views.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace hvk {

namespace {

using Model = AccountEventsViewModel;

// Gives the fallback read and write access to a loader's error, so it can also clear it. The
// loader is held weakly: once it is gone, the binding reads as no error and ignores writes.
template <class Loader>
Binding<std::optional<Error>> accountEventsErrorBinding(const std::shared_ptr<Loader>& loader) {
    const std::weak_ptr<Loader> weak = loader;
    return Binding<std::optional<Error>>(
        [weak]() -> std::optional<Error> {
            if (auto target = weak.lock())
                return target->error.value();
            return std::nullopt;
        },
        [weak](std::optional<Error> value) {
            if (auto target = weak.lock())
                target->error = std::move(value);
        });
}

// Takes the flag as a pointer to member, so that one function serves each banner. Closing a banner
// writes false into the model, and the redraw then leaves the banner out.
Binding<bool> accountEventsFlag(const std::shared_ptr<Model>& model, Published<bool> Model::*flag) {
    const std::weak_ptr<Model> weak = model;
    return Binding<bool>(
        [weak, flag] {
            auto target = weak.lock();
            // The inner parentheses are needed, because .* binds less tightly than the call of
            // value(). A model that is gone reads as false.
            return target && ((*target).*flag).value();
        },
        [weak, flag](bool value) {
            if (auto target = weak.lock())
                (*target).*flag = value;
        });
}

// The back-end's message of a failed call, as a row of the messages section.
template <class Loader>
void accountEventsErrorRow(ViewContext& cx, const std::shared_ptr<Loader>& loader, std::vector<AnyView>& rows,
                           const char* name) {
    // The loader is observed before its error is looked at. With the order turned round, a loader
    // without an error would go unobserved, and a later failure would not bring up its row.
    const auto& observed = cx.observedObject(loader);
    // Errors of another type than APIError add no row here.
    if (const auto& failure = observed.error.value(); failure && failure->template as<APIError>())
        rows.push_back(statusBannerListRow(*failure).accessibilityIdentifier(
            std::string("account_alerts_error_") + name));
}

AnyView accountEventsBanner(StatusBannerKind kind, std::optional<std::string> title, const std::string& html,
                            Binding<bool> isPresented, const char* name) {
    return AnyView(StatusBanner::initWithHtmlContent(std::move(kind), std::move(title), {}, html, false, true,
                                                     std::move(isPresented), 20, 5))
        .accessibilityIdentifier(std::string("account_alerts_banner_") + name);
}

// The alias row reads the alias; typing re-renders this row, not the screen.
struct AccountAliasRow {
    std::shared_ptr<Model> viewModel;

    AnyView body(ViewContext& cx) const {
        (void)cx.observedObject(viewModel);
        // The field keeps these closures, so they hold the model weakly; the shared pointer of the
        // row itself is used just while drawing.
        const std::weak_ptr<Model> weak = viewModel;
        Binding<std::string> alias(
            [weak] {
                auto model = weak.lock();
                return model ? model->alias.value() : std::string();
            },
            [weak](std::string text) {
                if (auto model = weak.lock())
                    model->alias = std::move(text);
            });
        // Typing writes to the model and sends nothing; the save comes when the field loses the
        // focus. Entering "Rent" thus changes the alias letter by letter but leads to one call.
        // The binding is wrapped with a limit of 10 before the field gets it.
        return AnyView(CustomTextField{
                           .text = maxLength(alias, 10),
                           .placeholder = "",
                           .label = viewModel->isCustody()
                                        ? L10n::appsettings_notifications_custody_accounts_events_alias()
                                        : L10n::appsettings_notifications_accounts_events_alias(),
                           .onFocusOut =
                               [weak] {
                                   if (auto model = weak.lock())
                                       model->saveAlias();
                               },
                       })
            .accessibilityIdentifier("account_alerts_alias");
    }
};

// Which alert sections the answer gives; they are locked while the alias is empty.
struct AccountAlertSections {
    std::shared_ptr<Model> viewModel;

    AnyView body(ViewContext& cx) const {
        auto& model = cx.observedObject(viewModel);
        // This reads the alias as it stands in the model, saved or not: the first letter typed
        // unlocks the sections, and clearing the field locks them again.
        const bool locked = model.alias.value().empty();
        std::vector<AnyView> sections;
        // The custody answer is used only for an account of a custody type; otherwise the plain
        // settings are tried. While neither is there, as during a reload, the group is empty and
        // the earlier sections leave the screen, which lets them send what is unsaved.
        if (const auto& custody = model.custodyAccountNotificationSettings.value();
            custody && model.isCustody()) {
            // The queue has to be placed in the environment here, since the section stops the
            // program if it finds none.
            sections.push_back(
                AnyView(CustodyEventSection{model.id, custody->buyOrderEnabled, custody->sellOrderEnabled})
                    .environmentObject(model.updateCustodyAccountSettingsProvider)
                    .id("custody"));
        } else if (const auto& settings = model.accountNotificationSettings.value()) {
            // Sorting needs a copy, as the model's answer is read-only here. The stable sort keeps
            // alerts with equal ids in the order of the answer.
            auto alerts = settings->accountNotificationSettings;
            std::stable_sort(alerts.begin(), alerts.end(),
                             [](const AccountNotificationSetting& a, const AccountNotificationSetting& b) {
                                 return a.id() < b.id();
                             });
            // The view id comes from the alert and not from its position: alert 2 is "alert_2"
            // wherever it stands, so its edited state stays with it. "CHF" is used when an alert
            // without an amount is switched on.
            for (const auto& alert : alerts)
                sections.push_back(AnyView(EventSection{alert, model.id, "CHF"})
                                       .environmentObject(model.updateAccountSettingsProvider)
                                       .id("alert_" + std::to_string(alert.id())));
        }
        // Locked sections are still drawn, so the user sees which alerts there are before giving
        // an alias.
        return Group(std::move(sections)).disabled(locked);
    }
};

} // namespace

AnyView AccountEventsView::body(ViewContext& cx) const {
    // The route may be answered again while the screen shows (each time its destination is built):
    // the screen keeps the model it first got.
    const auto viewModel = cx.stateObject([given = this->viewModel] { return given; });
    auto& model = cx.observedObject(viewModel);
    // For the closure run on appearing, which should not keep the model alive.
    const std::weak_ptr<Model> weak = viewModel;
    const bool custody = model.isCustody();

    std::vector<AnyView> messages;
    // Loaders for plain and custody accounts are both checked whatever the type. The model asks
    // just one of the two sets, and a loader that was not asked has no error to show.
    accountEventsErrorRow(cx, model.updateAccountAliasProvider, messages, "update_alias");
    accountEventsErrorRow(cx, model.updateCustodyAccountAliasProvider, messages, "update_custody_alias");
    accountEventsErrorRow(cx, model.accountSettingsProvider, messages, "settings");
    accountEventsErrorRow(cx, model.custodyAccountSettingsProvider, messages, "custody_settings");
    accountEventsErrorRow(cx, model.updateAccountSettingsProvider, messages, "update_settings");
    accountEventsErrorRow(cx, model.updateCustodyAccountSettingsProvider, messages,
                          "update_custody_settings");
    if (model.areAllChannelsDisabled.value())
        messages.push_back(accountEventsBanner(
            status_banner::Warning{}, L10n::appsettings_notifications_overview_no_active_channel_title(),
            L10n::appsettings_notifications_overview_no_active_channel_desc(),
            accountEventsFlag(viewModel, &Model::areAllChannelsDisabled), "no_channel"));
    if (model.invalidAlias.value())
        messages.push_back(accountEventsBanner(
            status_banner::Warning{}, L10n::appsettings_notifications_accounts_events_alias_invalid(),
            L10n::appsettings_notifications_accounts_events_alias_disclaimer(),
            accountEventsFlag(viewModel, &Model::invalidAlias), "invalid_alias"));
    // Closing this banner clears the flag but not its cause. Saving an empty alias, or an answer
    // with an empty one, sets the flag and shows it again.
    if (model.emptyAlias.value())
        messages.push_back(
            accountEventsBanner(status_banner::Information{.dismissible = true}, std::nullopt,
                                L10n::appsettings_notifications_accounts_alias_neccessary_message(),
                                accountEventsFlag(viewModel, &Model::emptyAlias), "alias_needed"));

    auto aliasFooter =
        Text(custody ? L10n::appsettings_notifications_custody_accounts_events_alias_disclaimer()
                     : L10n::appsettings_notifications_accounts_events_alias_disclaimer());
    // With no channel active the whole list is disabled, in addition to the lock that an empty
    // alias puts on the alert sections.
    auto list =
        List(
            {
                Section(std::move(messages)),
                Section(
                    {AnyView(AccountAliasRow{viewModel}).listRowBackground(ColorAssets::backgroundSurface())},
                    AnyView{}, std::move(aliasFooter)),
                AnyView(AccountAlertSections{viewModel}),
            })
            .disabled(model.areAllChannelsDisabled.value())
            .onAppear([weak] {
                // Runs on every appearance and not just the first, so coming back to the screen
                // asks for fresh settings.
                if (auto target = weak.lock())
                    target->load();
            })
            .accessibilityIdentifier("account_alerts_sections");

    auto screen =
        backport(resignKeyboardOnDragGesture(VStack({.alignment = HAlign::center, .spacing = 0}, {list})))
            .listBackgroundHidden()
            .background(ColorAssets::backgroundDefault(), Edges::all)
            .navigationTitle(model.title)
            .navigationBarTitleDisplayMode(TitleDisplayMode::inline_);
    // Every call wraps the screen made so far, so the fallbacks are nested and the last one is
    // outermost. Each watches the error of one loader.
    screen = networkFallback(screen, accountEventsErrorBinding(model.accountAliasProvider), false, true, true,
                             nullptr, nullptr);
    screen = networkFallback(screen, accountEventsErrorBinding(model.accountSettingsProvider), false, true,
                             true, nullptr, nullptr);
    screen = networkFallback(screen, accountEventsErrorBinding(model.updateCustodyAccountAliasProvider),
                             false, true, true, nullptr, nullptr);
    screen = networkFallback(screen, accountEventsErrorBinding(model.custodyAccountSettingsProvider), false,
                             true, true, nullptr, nullptr);
    // Set last, so that the identifier belongs to the outermost view.
    return screen.accessibilityIdentifier(identifier);
}

} // namespace hvk
