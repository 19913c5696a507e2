/*
 * Builds the address change form from one shared form model and links it to the details, summary
 * and signing screens. Rows write into the model through bindings, and the model's state decides
 * which rows, warnings and button title the next build shows. The outcome of a submission comes
 * back as observed values: showAddressSummary opens the summary, signingRequired the signing
 * screen, changeAddressError adds a banner, and error brings up the fallback page. Tap and retry
 * actions hold the model weakly, so a view that lingers does not keep it alive.
 */
#include "VestrelMdm/Views/ChangeAddressFormView.h"

#include "VestrelCore/App/AppCore.h"
#include "VestrelCore/App/PresentationContexts.h"
#include "VestrelCore/Design/ButtonScheme.h"
#include "VestrelCore/Design/ButtonSize.h"
#include "VestrelCore/Design/ColorAssets.h"
#include "VestrelCore/Design/Typography.h"
#include "VestrelCore/Extensions/ErrorBanners.h"
#include "VestrelCore/Extensions/ThemedListModifiers.h"
#include "VestrelCore/Extensions/ViewModifiers.h"
#include "VestrelCore/L10n/L10n.h"
#include "VestrelCore/Models/TransactionSigningUseCase.h"
#include "VestrelCore/UI/CustomDatePicker.h"
#include "VestrelCore/UI/DynamicToolbarModifier.h"
#include "VestrelCore/UI/GeneralButton.h"
#include "VestrelCore/UI/KeyboardHandling.h"
#include "VestrelCore/UI/LazyView.h"
#include "VestrelCore/UI/LoadingView.h"
#include "VestrelCore/UI/NetworkFallback.h"
#include "VestrelCore/UI/StatusBanner.h"
#include "VestrelMdm/Module/MasterDataMutationModule.h"
#include "VestrelMdm/Views/AddressDetailsView.h"
#include "VestrelMdm/Views/DomicileCountryPicker.h"
#include "VestrelMdm/Views/MdmViewBindings.h"
#include "Views/MdmTextField.h"
#include "ui/Views.h"

#include <any>
#include <utility>

namespace hvk {

namespace {

using FormModel = ChangeAddressFormViewModel;

// Bundles what the row builders need during one body() call. Because model is a plain reference,
// closures that run later must not rely on this struct; they take a shared or weak pointer from
// viewModel instead.
struct FormScreen {
    std::shared_ptr<FormModel> viewModel;
    const FormModel& model;
    double bottomPadding;
};

// Returns one of two rows with the same look and identifier: a plain one when the country is
// fixed, or one wrapped in a link to the picker when it can be edited.
AnyView formCountryRow(const FormScreen& screen) {
    const auto& model = screen.model;
    const auto& selected = model.selectedCountry.value();
    // The small label at 75 %, scaled from its leading edge: the smaller font keeps its start.
    Font labelFont = Typography::bodyRegularXS();
    // Changing the font size, and not scaling the finished view, lets the layout reckon with the
    // smaller text. A size of 12 would become 9.
    labelFont.size *= 0.75;
    std::vector<AnyView> texts{Text(L10n::payment_recipient_country())
                                   .font(labelFont)
                                   .foregroundColor(ColorAssets::standardMain500())};
    // With no country, or one without a description, only the small label is shown, so no empty
    // text line takes up space.
    if (selected && !selected->description.empty())
        texts.push_back(Text(selected->description)
                            .foregroundColor(ColorAssets::typographyText())
                            .font(Typography::bodyRegularM())
                            .accessibilityIdentifier("mdm_change_address_country_value"));
    const std::weak_ptr<FormModel> weak = screen.viewModel;
    std::vector<AnyView> parts{
        VStack({.alignment = HAlign::leading, .spacing = 6}, std::move(texts)).padding(Edges::vertical, 5),
        Spacer()};
    // The content shape is set before the tap handler so that the empty stretch made by the Spacer
    // takes taps too. Whether the country is editable is asked again at the tap, since that may
    // have changed after the row was built.
    auto row = HStack({.alignment = VAlign::center}, std::move(parts)).contentShape().onTapGesture([weak] {
        if (auto self = weak.lock(); self && self->isCountryEditable.value())
            self->showCountryPicker = true;
    });
    if (!model.isCountryEditable.value())
        return row.accessibilityIdentifier("mdm_change_address_country");
    // The list of countries is a copy from this build, while the selection and the shown flag are
    // live bindings. The flag is shared by the tap handler, the link and the picker's model: true
    // opens the picker, and false written from any of them takes it back.
    auto countries = model.countries.value();
    auto selection = mdmBinding(screen.viewModel, &FormModel::selectedCountry);
    auto shown = mdmBinding(screen.viewModel, &FormModel::showCountryPicker);
    return NavigationLink(
               shown,
               [countries, selection, shown] {
                   return drillDownContext(AnyView(DomicileCountryPicker{[countries, selection, shown] {
                                               return std::make_shared<DomicileCountryPickerViewModel>(
                                                   countries, selection, shown);
                                           }}),
                                           DrillDownContext::details);
               },
               row)
        .accessibilityIdentifier("mdm_change_address_country");
}

// Combines the city field, its warning and the suggestions for a domestic address. The field is
// the content of the banner, so field and warning form a single row and the suggestions follow as
// further rows.
AnyView formDomesticTown(const FormScreen& screen) {
    const auto& model = screen.model;
    const auto input = mdmBinding(screen.viewModel, &FormModel::domesticCityInput);
    StatusBanner banner{.kind = status_banner::Warning{false}};
    // Picks between two texts: no match for the input, or a search that failed. This flag only
    // selects the wording; whether the warning appears at all depends on showTownCityFieldWarning,
    // bound below.
    banner.title = model.showPostcodeTownCityFieldWarning.value()
                       ? L10n::mdm_change_address_no_city_found_warning()
                       : L10n::mdm_city_search_error_message();
    banner.useSystemPadding = false;
    banner.horizontalPadding = 20;
    banner.verticalPadding = 5;
    banner.changeContentFont = true;
    // The content is the city field itself, so it has to stay when the warning is dismissed;
    // otherwise the user could no longer enter a city.
    banner.keepContentOnDismiss = true;
    banner.isPresented = mdmBinding(screen.viewModel, &FormModel::showTownCityFieldWarning);
    banner.content = [input] {
        return mdmTextField(input, L10n::mdm_change_address_city())
            .accessibilityIdentifier("mdm_change_address_city");
    };
    std::vector<AnyView> rows{AnyView(banner)
                                  .listRowBackground(ColorAssets::backgroundSurface())
                                  .accessibilityIdentifier("mdm_change_address_city_banner")};
    if (model.showCitySuggestions()) {
        const std::weak_ptr<FormModel> weak = screen.viewModel;
        // Zip code and name together form the key, so "1000 Town" and "1001 Town" remain two rows
        // although the name is the same. Entries equal in both parts would share one key.
        rows.push_back(ForEach(
            model.searchCitiesResults.value(),
            [](const City& city) { return city.zipCode + " " + city.name; },
            [weak](const City& city) {
                return Button(
                           [weak, city] {
                               auto self = weak.lock();
                               if (!self)
                                   return;
                               // The city is stored before the flag is raised, so code that reacts
                               // to cityIsSelected already finds the new city.
                               self->selectedCity = std::optional<City>(city);
                               self->cityIsSelected = true;
                           },
                           Text(city.zipCode + " " + city.name)
                               .foregroundColor(ColorAssets::typographyText()))
                    .listRowBackground(ColorAssets::backgroundSurface())
                    .accessibilityIdentifier("mdm_change_address_city_suggestion");
            }));
    }
    return Group(std::move(rows));
}

// For a foreign address, postcode and town are two free text fields without suggestions. They
// write to postcode and cityInput, not to the domesticCityInput used by the domestic variant, so
// the two variants do not overwrite each other's text.
AnyView formForeignTown(const FormScreen& screen) {
    return Group({mdmTextField(mdmBinding(screen.viewModel, &FormModel::postcode),
                               L10n::mdm_change_address_postcode(), KeyboardType::numbersAndPunctuation)
                      .listRowBackground(ColorAssets::backgroundSurface())
                      .accessibilityIdentifier("mdm_change_address_postcode"),
                  mdmTextField(mdmBinding(screen.viewModel, &FormModel::cityInput),
                               L10n::mdm_change_address_town_city())
                      .listRowBackground(ColorAssets::backgroundSurface())
                      .accessibilityIdentifier("mdm_change_address_town")});
}

AnyView formStreetSuggestions(const FormScreen& screen) {
    const std::weak_ptr<FormModel> weak = screen.viewModel;
    // The street text serves as its own key, so the results are expected to hold no duplicates.
    return ForEach(
        screen.model.searchStreetsResults.value(), [](const std::string& street) { return street; },
        [weak](const std::string& street) {
            return Button(
                       [weak, street] {
                           auto self = weak.lock();
                           if (!self)
                               return;
                           // As with the city, the value goes in before the flag that announces
                           // it.
                           self->street = street;
                           self->streetIsSelected = true;
                       },
                       Text(street).foregroundColor(ColorAssets::typographyText()))
                .listRowBackground(ColorAssets::backgroundSurface())
                .accessibilityIdentifier("mdm_change_address_street_suggestion");
        });
}

AnyView formAddressSection(const FormScreen& screen) {
    const auto& model = screen.model;
    // Keyed rows: the name or the street suggestions that come late leave the rows after them
    // their identity, so a field tapped as they come still takes the tap.
    std::vector<std::pair<std::string, AnyView>> rows;
    // The name is for display only: the constant binding has nothing to write to, and the field is
    // disabled as well. Without a name the row is left out.
    if (const auto& name = model.name.value())
        rows.emplace_back("name",
                          mdmTextField(Binding<std::string>::constant(*name), L10n::mdm_change_address_name())
                              .disabled(true)
                              .listRowBackground(ColorAssets::backgroundSurface())
                              .accessibilityIdentifier("mdm_change_address_name"));
    rows.emplace_back("country", formCountryRow(screen).listRowBackground(ColorAssets::backgroundSurface()));
    // Both variants use the key "town", so changing the country swaps the content of this row
    // without disturbing the identity of the rows around it.
    rows.emplace_back("town", model.isDomesticAddress() ? formDomesticTown(screen) : formForeignTown(screen));
    rows.emplace_back("street", mdmTextField(mdmBinding(screen.viewModel, &FormModel::street),
                                             L10n::mdm_change_address_street())
                                    .padding(Edges::bottom, screen.bottomPadding)
                                    .listRowBackground(ColorAssets::backgroundSurface())
                                    .accessibilityIdentifier("mdm_change_address_street"));
    // The suggestions sit between the street and its number, right under the field they complete,
    // with a key of their own because they come and go while the user types.
    if (model.showStreetSuggestions())
        rows.emplace_back("street_suggestions", formStreetSuggestions(screen));
    rows.emplace_back("street_no",
                      mdmTextField(mdmBinding(screen.viewModel, &FormModel::streetNo),
                                   L10n::mdm_change_address_street_no(), KeyboardType::numbersAndPunctuation)
                          .padding(Edges::bottom, screen.bottomPadding)
                          .listRowBackground(ColorAssets::backgroundSurface())
                          .accessibilityIdentifier("mdm_change_address_street_no"));
    return Section({detail::forEach(std::move(rows))});
}

// Opens the details screen on the same form model, so what is entered there is already part of the
// form when the user comes back. The factory parameter is a reference, but the closures copy it
// and may run after this call.
AnyView formDetailsRow(const FormScreen& screen,
                       const std::function<std::shared_ptr<AddressDetailsViewModel>()>& makeDetails) {
    return NavigationLink(
               HStack(
                   {.alignment = VAlign::center},
                   {Text(L10n::mdm_change_address_details()).foregroundColor(ColorAssets::typographyText()),
                    Spacer()}),
               [form = screen.viewModel, makeDetails] {
                   return AnyView(LazyView<AnyView>([form, makeDetails] {
                       // An empty factory falls back to a details model with default services; a
                       // caller can pass its own factory to control them.
                       auto make = makeDetails ? makeDetails
                                               : [] { return std::make_shared<AddressDetailsViewModel>(); };
                       // The details view looks up the form in its environment, so the form has to
                       // be attached here. This closure holds it strongly, which keeps it alive
                       // for the destination.
                       return drillDownContext(AnyView(AddressDetailsView{make}).environmentObject(form),
                                               DrillDownContext::details);
                   }));
               })
        .listRowBackground(ColorAssets::backgroundSurface())
        .accessibilityIdentifier("mdm_change_address_details");
}

// The first possible date is read from the model when the section is built, so a new value takes
// effect with the next build of the form.
AnyView formValidFromSection(const FormScreen& screen) {
    return Section({AnyView(CustomDatePicker(L10n::mdm_change_address_valid_from(),
                                             mdmBinding(screen.viewModel, &FormModel::validFromDate, Date()),
                                             screen.model.firstPossibleValidFromDate.value(), std::nullopt,
                                             false, false))
                        .foregroundColor(ColorAssets::typographyText())
                        .listRowBackground(ColorAssets::backgroundSurface())
                        .accessibilityIdentifier("mdm_change_address_valid_from")});
}

// Title and disabled state are read from the model at build time, so the button follows the form
// only because body() observes the model. The section has no rows of its own.
AnyView formButtonSection(const FormScreen& screen) {
    const std::weak_ptr<FormModel> weak = screen.viewModel;
    auto button = AnyView(GeneralButton::initWithTitle(ButtonScheme::primary, ButtonSize::medium(),
                                                       screen.model.changeButtonTitle(),
                                                       [weak] {
                                                           if (auto self = weak.lock())
                                                               self->submit();
                                                       }))
                      .disabled(screen.model.isChangeButtonDisabled())
                      .accessibilityIdentifier("mdm_change_address_submit");
    return Section({}, AnyView(), std::move(button));
}

} // namespace

AnyView ChangeAddressFormView::body(ViewContext& cx) const {
    // A shared pointer is taken because the link closures below use AppCore after this call has
    // ended. It requires that AppCore is itself owned by a shared pointer; otherwise
    // shared_from_this() throws.
    const auto appCore = cx.environmentObjectToActOn<AppCore>().shared_from_this();
    auto viewModel = cx.stateObject([make = makeViewModel] { return make(); });
    const auto& model = cx.observedObject(viewModel);
    // Whether the signing screen is open is state of this view, not of the form model, and starts
    // from executeAddressChangeSigning. The signing link, the signing route and the receiver
    // further down all share this binding.
    const auto signing = cx.state<bool>(executeAddressChangeSigning).binding();
    const FormScreen screen{viewModel, model,
                            textFieldBottomPadding.value(cx.environment<DynamicTypeSizeKey>())};

    // Each section in a slot of its own: a rejection or an input problem that comes above the
    // button leaves its identity alone, so the button tapped at that moment still sends.
    std::vector<std::pair<std::string, AnyView>> children;
    children.emplace_back("address", formAddressSection(screen));
    children.emplace_back("details", Section({formDetailsRow(screen, makeAddressDetailsViewModel)}));
    children.emplace_back("valid_from", formValidFromSection(screen));
    // A rejection is shown inside the form, next to the inputs that led to it, while failures in
    // error go to the fallback page.
    if (const auto& rejected = model.changeAddressError.value())
        children.emplace_back(
            "rejection", statusBannerView(*rejected).accessibilityIdentifier("mdm_change_address_rejection"));
    // Input the back-end cannot take exactly is named here, not sent as something else.
    if (const auto problem = model.inputProblemMessage())
        children.emplace_back(
            "input_problem",
            AnyView(StatusBanner::initWithHtmlContent(status_banner::Warning{false}, *problem, {},
                                                      std::nullopt, false, false))
                .accessibilityIdentifier("mdm_change_address_input_problem"));
    children.emplace_back("submit", formButtonSection(screen));

    const std::weak_ptr<FormModel> weakModel = viewModel;
    // The address is read when the summary is built, not when this body ran, so the summary gets
    // the value nextAddress has by then. If the model is gone the result is nullopt.
    auto summaryAddress = [weakModel] {
        auto self = weakModel.lock();
        return self ? self->nextAddress.value() : std::nullopt;
    };
    // The label is an empty view, so there is nothing to tap: the link opens only when the model
    // sets showAddressSummary.
    auto summaryLink = NavigationLink(
        mdmBinding(viewModel, &FormModel::showAddressSummary),
        [appCore, summaryAddress, link = activeChangeAddressLink] {
            return AnyView(LazyView<AnyView>([appCore, summaryAddress, link] {
                // The route text must parse, because the result is unwrapped without a check as
                // the destination is built.
                return appCore->view(URL::parse(summaryRoute).value(),
                                     std::any(ChangeAddressRouteData{summaryAddress(), link}));
            }));
        },
        AnyView());
    auto signingLink = NavigationLink(
        signing,
        [appCore, viewModel = weakModel, signing] {
            return AnyView(LazyView<AnyView>([appCore, viewModel, signing] {
                // The signing route receives the summary flag as well as its own, so both screens
                // can be closed from there and the user can land back on the form.
                const auto shown = mdmBinding(viewModel.lock(), &FormModel::showAddressSummary);
                return appCore->view(URL::parse(signingRoute).value(),
                                     std::any(TransactionSigningRouteData{shown, signing, shown,
                                                                          TransactionSigningUseCase::mdm}));
            }));
        },
        AnyView());
    // The two links lie beside the list and not in it, so they stay in place whichever rows the
    // list shows.
    auto list =
        ZStack({AnyView(List({detail::forEach(std::move(children))})), summaryLink, signingLink.hidden()});

    auto form = backport(themedListStyle(list).background(ColorAssets::backgroundDefault(), Edges::all))
                    .listBackgroundHidden()
                    .navigationTitle(model.isEditingAddress.value() ? L10n::mdm_edit_address_title()
                                                                    : L10n::mdm_change_address())
                    .navigationBarTitleDisplayMode(TitleDisplayMode::inline_);
    form = dynamicToolbar(form);
    // Only true has an effect. A false value does not close an open signing screen; that happens
    // through the signing binding.
    form =
        form.onReceive<bool, Never>(viewModel->signingRequired.publisher(), [signing](const bool& required) {
            if (required)
                signing.set(true);
        });
    // Beside the server-error page, every other failure shows the general page too: a submission
    // that failed for another reason (no connection, a time-out, 404, 409) would otherwise look as
    // if nothing had happened. Its retry returns to the form with the inputs kept, and loads the
    // countries again when they never came.
    form = networkFallback(form, mdmBinding(viewModel, &FormModel::error), true, true, true, nullptr,
                           [weakModel] {
                               auto self = weakModel.lock();
                               // With the countries present, retry sends nothing: the user returns
                               // to the form and has to submit again. If they are missing, the
                               // profile is loaded again together with them.
                               if (self && self->countries.value().empty()) {
                                   self->profileProvider()->reload(false);
                                   self->domicileCountriesProvider()->reload(false);
                               }
                           });
    form = resignKeyboardOnDragGesture(form);
    // Applied after the fallback page, so the overlay covers that page too while its retry is
    // loading.
    form = loadingOverlay(form, {model.isLoading.value()}, 0);
    return form.accessibilityIdentifier("mdm_change_address_form");
}

} // namespace hvk
