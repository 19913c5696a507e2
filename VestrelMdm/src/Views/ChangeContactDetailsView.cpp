/*
 * Lets the user edit phone and e-mail entries, has the change signed, and then shows the saved
 * entries on a success page. Each row writes its text to the shared model, which judges validity,
 * enables the submit button and reports errors. Submitting goes through the model, whose signing
 * signal opens the signing screen; the confirmation flag, handed to that screen, opens the
 * summary. The summary only displays the list it receives and closes the flow through the link
 * passed along from the caller.
 */
#include "VestrelMdm/Views/ChangeContactDetailsView.h"

#include "VestrelCore/App/AppCore.h"
#include "VestrelCore/App/DataURL.h"
#include "VestrelCore/Design/ButtonScheme.h"
#include "VestrelCore/Design/ButtonSize.h"
#include "VestrelCore/Design/ColorAssets.h"
#include "VestrelCore/Design/Typography.h"
#include "VestrelCore/Extensions/BindingHelpers.h"
#include "VestrelCore/Extensions/ErrorBanners.h"
#include "VestrelCore/Extensions/StringUtilities.h"
#include "VestrelCore/Extensions/ThemedListModifiers.h"
#include "VestrelCore/Extensions/ViewModifiers.h"
#include "VestrelCore/L10n/L10n.h"
#include "VestrelCore/Models/TransactionSigningUseCase.h"
#include "VestrelCore/UI/ConfirmationView.h"
#include "VestrelCore/UI/CustomTextField.h"
#include "VestrelCore/UI/DetailCells.h"
#include "VestrelCore/UI/DynamicToolbarModifier.h"
#include "VestrelCore/UI/GeneralButton.h"
#include "VestrelCore/UI/KeyboardHandling.h"
#include "VestrelCore/UI/LazyView.h"
#include "VestrelCore/UI/LoadingView.h"
#include "VestrelCore/UI/NetworkFallback.h"
#include "VestrelCore/UI/StatusBanner.h"
#include "VestrelMdm/Module/MasterDataMutationModule.h"
#include "VestrelMdm/Views/MdmViewBindings.h"
#include "Views/MdmTextField.h"
#include "ui/Views.h"

#include <any>
#include <utility>

namespace hvk {

namespace {

using ContactModel = ChangeContactDetailsViewModel;

/// One entry's field: it keeps its text itself, so typing redraws the field, and hands every
/// edit to the model, which validates and stores it.
struct ContactDetailsRow {
    // Weak, because the binding made from it is stored inside views: an edit that arrives after
    // the model has gone changes the row's text and nothing else.
    std::weak_ptr<ContactModel> model;
    DigitalAddress entry;
    // Worked out by the parent with isInvalid on each pass; the row does no checking of its own.
    bool invalid = false;

    AnyView body(ViewContext& cx) const {
        // Starts from the entry's value, with a missing value shown as an empty field.
        const auto& text = cx.state<std::string>(entry.value.value_or(""));
        // Reading comes from the row's own text, not from the model, so the field shows exactly
        // what was typed even if the model stores it differently or rejects it.
        Binding<std::string> binding([box = text.binding()] { return box.get(); },
                                     [box = text.binding(), weak = model, entry = entry](std::string value) {
                                         // The row's text is set first, so the field is up to date
                                         // whether or not the model can still be reached.
                                         box.set(value);
                                         if (auto self = weak.lock()) {
                                             // The entry as the model holds it now: the
                                             // comparison with the stored value decides
                                             // whether anything changed.
                                             auto shown = entry;
                                             // Entries are matched by addressTypeId, the same key
                                             // that identifies the rows. If the model no longer
                                             // holds that id, the entry this row was built with is
                                             // passed instead.
                                             for (const auto& e : self->digitalAddresses.peek())
                                                 if (e.addressTypeId == entry.addressTypeId) {
                                                     shown = e;
                                                     break;
                                                 }
                                             self->updateDigitalAddress(shown, value);
                                         }
                                     });
        // Everything that is not a phone entry is treated as e-mail, for the error text as well as
        // the keyboard. A further address type would need its own case here.
        const bool phone = entry.type == DigitalAddress::AddressType::phone;
        StatusBanner banner{.kind = status_banner::Warning{false}};
        banner.title = phone ? L10n::mdm_contact_details_phone_error_message()
                             : L10n::mdm_contact_details_email_error_message();
        banner.useSystemPadding = true;
        banner.horizontalPadding = 20;
        banner.verticalPadding = 5;
        banner.changeContentFont = true;
        banner.keepContentOnDismiss = true;
        // A constant binding: the banner cannot switch the warning off itself. It goes away when
        // the model finds the entry valid and the parent builds the row again with invalid set to
        // false.
        banner.isPresented = Binding<bool>::constant(invalid);
        const auto id = "mdm_contact_details_field_" + entry.addressTypeId;
        // Captures copies, not this row, because the banner keeps the function and may call it
        // after body has returned.
        banner.content = [binding, label = entry.description, phone, id] {
            CustomTextField field;
            field.text = binding;
            field.label = label;
            field.toNextResponder = [] {};
            field.onFocusOut = [] {};
            field.onFocusIn = [] {};
            field.keyboardType = phone ? KeyboardType::decimalPad : KeyboardType::emailAddress;
            field.isValidValue = false;
            field.alwaysVisibleClearButton = true;
            field.isBottomBorderVisible = true;
            // The field spans the row, so the warning's background does too.
            return AnyView(std::move(field))
                .frame(FrameSpec{.maxWidth = infinity, .alignment = Alignment::leading})
                .accessibilityIdentifier(id);
        };
        // The suffix makes the state visible from outside: an entry with id "7" is
        // "mdm_contact_details_row_7", and "mdm_contact_details_row_7_invalid" while its warning
        // shows. The field inside keeps one identifier in both states.
        return AnyView(banner).accessibilityIdentifier("mdm_contact_details_row_" + entry.addressTypeId +
                                                       (invalid ? "_invalid" : ""));
    }
};

} // namespace

AnyView ChangeContactDetailsView::body(ViewContext& cx) const {
    const auto appCore = cx.environmentObjectToActOn<AppCore>().shared_from_this();
    auto viewModel = cx.stateObject([make = makeViewModel] { return make(); });
    const auto& model = cx.observedObject(viewModel);
    // Starts from executeAddressChangeSigning, so a caller can have the signing screen open at
    // once; after that the signingRequired signal sets it.
    const auto signing = cx.state<bool>(executeAddressChangeSigning).binding();
    // Closures that live on in buttons and links hold this weak pointer, so they do not keep the
    // model alive by themselves.
    const std::weak_ptr<ContactModel> weak = viewModel;

    std::vector<AnyView> rows;
    // The guard is what allows the two dereferences below: hasName must stay true only when there
    // is a current address and it has a name. The name is shown through a constant binding and
    // disabled, so it cannot be edited here.
    if (model.hasName())
        rows.push_back(mdmTextField(Binding<std::string>::constant(*model.currentAddress()->name),
                                    L10n::mdm_personal_details_first_last_name_header())
                           .disabled(true)
                           .listRowBackground(ColorAssets::backgroundSurface())
                           .accessibilityIdentifier("mdm_contact_details_name"));
    // The type id is the row's identity. It stays the same while the value changes, so a row keeps
    // its typed text when an edit makes the model publish a new list; an identity built from the
    // value would start a new field with each keystroke.
    for (const auto& entry : model.digitalAddresses.value())
        rows.push_back(AnyView(ContactDetailsRow{weak, entry, model.isInvalid(entry)})
                           .id(entry.addressTypeId)
                           .listRowBackground(ColorAssets::backgroundSurface()));
    // No frame of its own: a list spans its column and takes the height left above the button,
    // so its rows are never cut off; a frame would lay its section out at the section's width.
    auto list = backport(themedListStyle(List({Section(
                    std::move(rows), Text(uppercasedText(L10n::mdm_personal_details_contact_details_header()))
                                         .foregroundColor(ColorAssets::typographyTextSecondary()))})))
                    .listBackgroundHidden();

    // Each part in a slot of its own: the rejection that comes above the button leaves its
    // identity alone, so the button tapped at that moment still sends.
    std::vector<std::pair<std::string, AnyView>> column;
    column.emplace_back("entries", list);
    if (const auto& rejected = model.digitalAddressesUpdateError.value())
        column.emplace_back("rejection", statusBannerView(*rejected).accessibilityIdentifier(
                                             "mdm_contact_details_rejection"));
    // The model decides when there is something worth sending; the button only mirrors that and
    // forwards the tap, which does nothing once the model is gone.
    column.emplace_back("submit",
                        AnyView(GeneralButton::initWithTitle(ButtonScheme::primary, ButtonSize::medium(),
                                                             L10n::mdm_contact_details_change_button(),
                                                             [weak] {
                                                                 if (auto self = weak.lock())
                                                                     self->submit();
                                                             }))
                            .padding()
                            .disabled(model.isChangeButtonDisabled())
                            .accessibilityIdentifier("mdm_contact_details_submit"));

    // Shared by two users: the link to the summary is bound to it, and the signing route receives
    // it, so the signing screen can bring up the summary without knowing the model.
    const auto confirmed = mdmBinding(viewModel, &ContactModel::showDigitalAddressesUpdateConfirmation);
    // The lazy wrapper delays reading the entries until the destination is built, so the summary
    // gets the list as it stands then and not as it was when the form was drawn. With the model
    // gone it gets an empty list.
    auto summaryLink = NavigationLink(
        confirmed,
        [weak, link = activeChangeContactDetailsLink] {
            return AnyView(LazyView<AnyView>([weak, link] {
                auto self = weak.lock();
                return AppCore::shared().view(
                    DataURL::MasterDataMutation::changeContactDetailsSummary(),
                    std::any(ChangeContactDetailsSummaryRouteData{
                        self ? self->digitalAddresses.peek() : std::vector<DigitalAddress>{}, link}));
            }));
        },
        AnyView());
    // The route carries the signing flag itself, which lets the signing screen close itself, and
    // the confirmation flag in two of its places. The mdm use case tells the shared signing screen
    // which kind of change it is dealing with.
    auto signingLink = NavigationLink(
        signing,
        [appCore, confirmed, signing] {
            return AnyView(LazyView<AnyView>([appCore, confirmed, signing] {
                return appCore->view(URL::parse("//authentication/sign/transaction").value(),
                                     std::any(TransactionSigningRouteData{confirmed, signing, confirmed,
                                                                          TransactionSigningUseCase::mdm}));
            }));
        },
        AnyView());

    AnyView form = VStack({.alignment = HAlign::center, .spacing = 0}, {detail::forEach(std::move(column))});
    form =
        form.onReceive<bool, Never>(viewModel->signingRequired.publisher(), [signing](const bool& required) {
            if (required)
                signing.set(true);
        });
    // Only the colour reaches under the home indicator: the column keeps the button above it.
    form = form.background(ColorAssets::backgroundDefault(), Edges::all);
    // The links have empty labels and take no part in the column's layout; they sit on the form
    // only so that their flags can trigger navigation.
    form = form.overlay(summaryLink).overlay(signingLink.hidden());
    // The order of wrapping matters: the loading overlay covers the form with its button, and the
    // fallback then wraps both, so an error page is not hidden behind a loading indicator.
    form = loadingOverlay(form, {model.isLoading.value()}, 0);
    // Beside the server-error page, every other failed save shows the general page: a time-out,
    // no connection or another refusal would otherwise look as if nothing had happened. Closing
    // it returns to the form with the entries kept.
    form = networkFallback(form, mdmBinding(viewModel, &ContactModel::error), true, true, true, nullptr,
                           nullptr);
    form = form.navigationTitle(L10n::mdm_personal_details_contact_details_header())
               .navigationBarTitleDisplayMode(TitleDisplayMode::inline_);
    form = resignKeyboardOnDragGesture(form);
    form = dynamicToolbar(form);
    return form.accessibilityIdentifier("mdm_contact_details_form");
}

// Works purely from the entries and the link it was given, with no model behind it, so it shows
// what was passed at the time of navigation.
AnyView ChangeContactDetailsSummaryView::body(ViewContext&) const {
    std::vector<AnyView> rows;
    for (const auto& entry : digitalAddresses)
        rows.push_back(
            AnyView(SummaryRowView{.title = std::nullopt,
                                   .textTop = entry.description,
                                   .bottomTexts = {entry.value},
                                   .invertColors = false})
                .id(entry.addressTypeId)
                .listRowBackground(ColorAssets::backgroundSurface())
                .accessibilityIdentifier("mdm_contact_details_summary_row_" + entry.addressTypeId));
    // Clears the link that came with the route. PersonalDetailsView binds its entry to such a
    // link, so setting it to false folds up the whole flow, not just this page.
    auto button =
        AnyView(GeneralButton::initWithTitle(ButtonScheme::primary, ButtonSize::medium(), L10n::generic_ok(),
                                             [link = activeChangeContactDetailsLink] { link.set(false); }))
            .padding()
            .accessibilityIdentifier("mdm_contact_details_summary_ok");
    auto content = VStack({.alignment = HAlign::center, .spacing = 0},
                          {backport(themedListStyle(List({Section(std::move(rows))}))).listBackgroundHidden(),
                           Spacer(), std::move(button)});
    return AnyView(ConfirmationView(ConfirmationViewKind::success,
                                    L10n::mdm_personal_details_change_contact_details_confirmation_title(),
                                    std::nullopt, std::nullopt, [&] { return content; }))
        .navigationBarHidden(true)
        .accessibilityIdentifier("mdm_contact_details_summary");
}

} // namespace hvk
