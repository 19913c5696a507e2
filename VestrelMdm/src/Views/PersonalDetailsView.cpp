/*
 * Shows a customer's name, current and future addresses and contact details, and leads to the
 * flows that change them. The body builds the sections from the model's state: data, a retry row
 * where loading failed, or both. Navigation hangs on the model's flags, and the same flag is
 * passed to the flow as a binding, so its last page can close everything by clearing it. Route
 * data is gathered when a destination is built, and the data is reloaded whenever the screen is
 * about to appear.
 */
#include "VestrelMdm/Views/PersonalDetailsView.h"

#include "VestrelCore/App/AppCore.h"
#include "VestrelCore/App/DataURL.h"
#include "VestrelCore/App/PresentationContexts.h"
#include "VestrelCore/Design/AssetImages.h"
#include "VestrelCore/Design/ColorAssets.h"
#include "VestrelCore/Design/Typography.h"
#include "VestrelCore/Extensions/DateExtensions.h"
#include "VestrelCore/Extensions/PlatformBridges.h"
#include "VestrelCore/Extensions/ThemedListModifiers.h"
#include "VestrelCore/Extensions/ViewModifiers.h"
#include "VestrelCore/L10n/L10n.h"
#include "VestrelCore/Networking/URLQueryHelpers.h"
#include "VestrelCore/UI/DestinationCell.h"
#include "VestrelCore/UI/DynamicToolbarModifier.h"
#include "VestrelCore/UI/ErrorCell.h"
#include "VestrelCore/UI/ImageTitleSubtitleSectionItem.h"
#include "VestrelCore/UI/LazyView.h"
#include "VestrelCore/UI/LoadingView.h"
#include "VestrelCore/UI/NetworkFallback.h"
#include "VestrelMdm/Module/MasterDataMutationModule.h"
#include "VestrelMdm/Views/MdmViewBindings.h"
#include "ui/Views.h"

#include <any>
#include <tuple>
#include <utility>

namespace hvk {

namespace {

using DetailsModel = PersonalDetailsViewModel;

AnyView detailsHeader(const std::string& text) {
    return Text(text).foregroundColor(ColorAssets::typographyTextSecondary());
}

AnyView detailsRow(const std::string& image, std::optional<std::string> title,
                   std::optional<std::string> subtitle) {
    return AnyView(ImageTitleSubtitleSectionItem(assetImage(image), ColorAssets::graphicsIconStandard(),
                                                 std::move(title), std::move(subtitle),
                                                 Typography::bodyStrongM(), Typography::bodyRegularM(),
                                                 ColorAssets::typographyText()))
        .listRowBackground(ColorAssets::backgroundSurface());
}

// The caller supplies the retry for its own part, so a failed section can be loaded again without
// touching the others.
AnyView detailsErrorRow(std::function<void()> retry, const std::string& id) {
    return AnyView(ErrorCell{.image = assetImage("Icons/Indicators/Warning/Filled-30"),
                             .imageBackground = ColorAssets::backgroundDefault(),
                             .title = L10n::generic_data_loading_error_title(),
                             .description = L10n::generic_data_loading_error_message(),
                             .action = std::move(retry)})
        .listRowBackground(ColorAssets::backgroundSurface())
        .accessibilityIdentifier(id);
}

// Wraps a model method as a plain callback. It holds the model weakly, so a retry or reload that
// fires after the model has gone does nothing.
std::function<void()> detailsAction(const std::weak_ptr<DetailsModel>& weak, void (DetailsModel::*action)()) {
    return [weak, action] {
        if (auto self = weak.lock())
            ((*self).*action)();
    };
}

/// The destination of a route, built only when the navigation pushes it.
AnyView detailsRoute(const std::shared_ptr<AppCore>& appCore, URL url, std::function<std::any()> data) {
    // The data is passed as a function and called inside the lazy wrapper. The destination
    // therefore gets the model's state at the time it is built, not that of the last redraw.
    return AnyView(LazyView<AnyView>(
        [appCore, url = std::move(url), data = std::move(data)] { return appCore->view(url, data()); }));
}

// One route serves both flows; the query parameter separates correcting a future address ("true")
// from entering a new one ("false").
URL detailsChangeAddressURL(bool editing) {
    return appendingQueryParameters(DataURL::MasterDataMutation::changeAddress(),
                                    {{"isEditingAddress", editing ? "true" : "false"}});
}

// Builds one row for each future address plus a single hidden link that they share. Rows react to
// taps only while changes are available; otherwise they are plain text.
AnyView detailsFutureRows(const std::shared_ptr<DetailsModel>& viewModel, const DetailsModel& model,
                          const std::shared_ptr<AppCore>& appCore) {
    std::vector<AnyView> rows;
    const std::weak_ptr<DetailsModel> weak = viewModel;
    const bool tappable = model.isMdmAvailable.value();
    int index = 0;
    for (const auto& address : model.futureAddresses.value()) {
        std::optional<std::string> title;
        if (address.validFrom)
            title = L10n::mdm_personal_details_future_address_valid_from_title(
                dayMonthYearText(*address.validFrom));
        auto row = detailsRow("Icons/Admin/Location/Outlined-30", title, formattedAddress(address));
        const auto id = "mdm_personal_details_future_address_" + std::to_string(index++);
        // Identity comes from the address, while the accessibility identifier comes from the
        // position. If an earlier address disappears, the remaining rows keep their identity but
        // their numbers move up by one.
        row = row.id(address.combinedId());
        if (!tappable) {
            rows.push_back(row.accessibilityIdentifier(id));
            continue;
        }
        // A tap on the row itself (not a button, which would centre its lines).
        rows.push_back(row.contentShape()
                           .onTapGesture([weak, address] {
                               // Availability is checked again at the tap, because it may have
                               // changed since the row was drawn.
                               auto self = weak.lock();
                               if (!self || !self->isMdmAvailable.peek())
                                   return;
                               // The address must be stored before the flag is set: the flag opens
                               // the destination, which reads correctedAddress for its form data.
                               // The other way round, it could find nothing or the address of an
                               // earlier tap.
                               self->correctedAddress = std::optional<PostalAddress>(address);
                               self->activeUpdateAddressLink = true;
                           })
                           .accessibilityAddTraits(AccessibilityTraits::isButton)
                           .listRowBackground(ColorAssets::backgroundSurface())
                           .accessibilityIdentifier(id));
    }
    // One link for the correction, bound to the screen's flag, so the summary's button closes
    // the correction as it closes the other flows.
    const auto link = mdmBinding(viewModel, &DetailsModel::activeUpdateAddressLink);
    // Comes after the address rows and stays hidden, since it serves only to navigate. The row
    // tapped is known through correctedAddress, not through the link.
    rows.push_back(NavigationLink(
                       link,
                       [appCore, weak] {
                           return drillDownContext(detailsRoute(appCore, detailsChangeAddressURL(true),
                                                                [weak]() -> std::any {
                                                                    auto self = weak.lock();
                                                                    // An empty value means there is nothing to correct,
                                                                    // either because the model has gone or because no
                                                                    // address was picked.
                                                                    if (!self ||
                                                                        !self->correctedAddress.peek())
                                                                        return {};
                                                                    return self->updateAddressFormData(
                                                                        *self->correctedAddress.peek());
                                                                }),
                                                   DrillDownContext::details);
                       },
                       AnyView())
                       .hidden());
    return Group(std::move(rows));
}

// The flag works in both directions: a tap on the cell opens the destination, and clearing the
// flag from elsewhere closes it.
AnyView detailsEntry(const std::string& icon, const std::string& label, AnyView destination,
                     Binding<bool> active, const std::string& id) {
    return AnyView(DestinationCell(assetImage(icon), ColorAssets::graphicsIconStandard(), label, std::nullopt,
                                   std::move(destination), std::move(active), Typography::bodyRegularM()))
        .listRowBackground(ColorAssets::backgroundSurface())
        .accessibilityIdentifier(id);
}

} // namespace

AnyView PersonalDetailsView::body(ViewContext& cx) const {
    const auto appCore = cx.environmentObjectToActOn<AppCore>().shared_from_this();
    // The factory is optional; without one the screen creates a default model.
    auto viewModel = cx.stateObject(
        [make = makeViewModel] { return make ? make() : std::make_shared<PersonalDetailsViewModel>(); });
    const auto& model = cx.observedObject(viewModel);
    const std::weak_ptr<DetailsModel> weak = viewModel;
    // Each section in a slot of its own: one that comes with a late answer (the name, the future
    // addresses) leaves the identity of those after it alone, so the entry tapped at that moment
    // still opens.
    std::vector<std::pair<std::string, AnyView>> sections;

    // Shares its condition with the address row below, and the dereference of currentAddress
    // depends on it: showCurrentAddress must be true only when an address is present.
    if (model.showCurrentAddress())
        sections.emplace_back("name", Section({detailsRow("Icons/Contact/ContactAddress/Outlined-30", std::nullopt,
                                               model.currentAddress.value()->name)
                                        .accessibilityIdentifier("mdm_personal_details_name")},
                                   detailsHeader(L10n::mdm_personal_details_first_last_name_header())));

    {
        // Unlike the others, this section is added even when it has no rows. The address and the
        // error are tested separately, so an address that is already known can stay visible above
        // a retry row after a failed reload.
        std::vector<AnyView> rows;
        if (model.showCurrentAddress())
            rows.push_back(detailsRow("Icons/Admin/Location/Outlined-30", std::nullopt,
                                      formattedAddress(model.currentAddress.value()))
                               .accessibilityIdentifier("mdm_personal_details_current_address"));
        if (model.currentAddressError.value())
            rows.push_back(detailsErrorRow(detailsAction(weak, &DetailsModel::retryCurrentAddress),
                                           "mdm_personal_details_current_address_error"));
        // The header goes with the data: a section that holds just an error row has none.
        sections.emplace_back(
            "current_address", Section(std::move(rows), model.showCurrentAddress()
                                         ? detailsHeader(L10n::mdm_personal_details_current_address_header())
                                         : AnyView()));
    }

    // The model's test for an empty section has to cover both the addresses and their error; if it
    // ignored the error, the retry row would never be reached.
    if (!model.isFutureAddressesSectionEmpty()) {
        std::vector<AnyView> rows;
        if (model.showFutureAddresses())
            rows.push_back(detailsFutureRows(viewModel, model, appCore));
        if (model.futureAddressesError.value())
            rows.push_back(detailsErrorRow(detailsAction(weak, &DetailsModel::retryFutureAddresses),
                                           "mdm_personal_details_future_addresses_error"));
        sections.emplace_back(
            "future_addresses", Section(std::move(rows), model.showFutureAddresses()
                                         ? detailsHeader(L10n::mdm_personal_details_future_addresses_header())
                                         : AnyView()));
    }

    // The same availability flag governs the taps on future addresses, so new addresses and
    // corrections are offered or withheld together.
    if (model.isMdmAvailable.value()) {
        const auto link = mdmBinding(viewModel, &DetailsModel::activeChangeAddressLink);
        sections.emplace_back("change_address", Section({detailsEntry(
            "Icons/Actions/Add/Filled-30", L10n::mdm_change_address(),
            detailsRoute(
                appCore, detailsChangeAddressURL(false),
                [weak, link]() -> std::any {
                    // The current address is read when the flow opens; if the model has gone, the
                    // flow starts without one.
                    auto self = weak.lock();
                    return ChangeAddressRouteData{self ? self->currentAddress.peek() : std::nullopt, link};
                }),
            link, "mdm_personal_details_change_address")}));
    }

    if (!model.isDigitalAddressesSectionEmpty()) {
        std::vector<AnyView> rows;
        // Only mail entries get the e-mail icon; any other type is shown with the phone icon. The
        // type id serves as identity, so a changed value updates its row in place.
        if (model.showDigitalAddresses())
            for (const auto& entry : model.digitalAddresses.value())
                rows.push_back(
                    detailsRow(entry.type == DigitalAddress::AddressType::mail
                                   ? "Icons/Contact/Email/Outlined-30"
                                   : "Icons/Contact/Phone/Outlined-30",
                               entry.description, entry.value)
                        .id(entry.addressTypeId)
                        .accessibilityIdentifier("mdm_personal_details_digital_" + entry.addressTypeId));
        if (model.digitalAddressesError.value())
            rows.push_back(detailsErrorRow(detailsAction(weak, &DetailsModel::retryDigitalAddresses),
                                           "mdm_personal_details_digital_addresses_error"));
        sections.emplace_back(
            "digital_addresses", Section(std::move(rows), model.showDigitalAddresses()
                                         ? detailsHeader(L10n::mdm_personal_details_contact_details_header())
                                         : AnyView()));
    }

    // Has a condition of its own in the model, separate from the availability check used for the
    // address entry.
    if (model.showChangeContactDetails()) {
        const auto link = mdmBinding(viewModel, &DetailsModel::activeChangeContactDetailsLink);
        sections.emplace_back("change_contact_details", Section({detailsEntry(
            "Icons/Actions/Edit/Outlined-30", L10n::mdm_personal_details_change_contact_details_title(),
            detailsRoute(appCore, DataURL::MasterDataMutation::changeContactDetails(),
                         [weak, link]() -> std::any {
                             auto self = weak.lock();
                             // Without the model the form still gets valid route data: no address,
                             // no entries, and a working link to close it.
                             if (!self)
                                 return ChangeContactDetailsRouteData{std::nullopt, {}, link};
                             return ChangeContactDetailsRouteData{self->currentAddress.peek(),
                                                                  self->digitalAddresses.peek(), link};
                         }),
            link, "mdm_personal_details_change_contact_details")}));
    }

    // The names in the pairs are the identities of the sections, so each must be unique and must
    // stay the same between redraws.
    AnyView screen = List({detail::forEach(std::move(sections))});
    // Runs before each appearance, including the return from a pushed flow, which is how a change
    // made there reaches this screen.
    screen = onUIKitWillAppear(screen, detailsAction(weak, &DetailsModel::reload));
    screen = backport(themedListStyle(screen).background(ColorAssets::backgroundDefault(), Edges::all))
                 .listBackgroundHidden();
    // Lies over the list rather than replacing it, so data that is already loaded stays in place
    // during a reload.
    screen = loadingOverlay(screen, {model.isLoading.value()}, 0);
    screen = screen.navigationTitle(L10n::mdm_app_settings_personal_details_entry());
    screen = dynamicToolbar(screen);
    screen = networkFallback(screen, nullptr);
    return screen.accessibilityIdentifier("mdm_personal_details");
}

} // namespace hvk
