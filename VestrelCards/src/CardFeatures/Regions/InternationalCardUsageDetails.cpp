/*
 * Draws the settings of one region and the list of its countries. The toggles and date pickers
 * write through bindings straight into the view model, and the body reads the values back to
 * decide which rows exist and whether the save button is on. Saving runs through saveChanges();
 * after a success the model fires `dismissView`, which closes the screen. The country page gets a
 * sorted copy of the names and needs no view model.
 */
#include "CardFeatures/Regions/InternationalCardUsageDetails.h"

#include "CardFeatures/Settings/DistinctRowIds.h"
#include "VestrelCore/Design/ColorAssets.h"
#include "VestrelCore/Extensions/ErrorBanners.h"
#include "VestrelCore/Extensions/ThemedListModifiers.h"
#include "VestrelCore/Extensions/ViewModifiers.h"
#include "VestrelCore/L10n/L10n.h"
#include "VestrelCore/UI/CustomDatePicker.h"
#include "VestrelCore/UI/DynamicToolbarModifier.h"
#include "VestrelCore/UI/ErrorModifiers.h"
#include "VestrelCore/UI/GeneralButton.h"
#include "VestrelCore/UI/LoadingView.h"
#include "VestrelCore/UI/PrivacyOverlay.h"
#include "ui/Views.h"

#include <algorithm>
#include <utility>

namespace hvk {

std::vector<std::string> sortedCountries(const std::optional<std::vector<std::string>>& countries) {
    // A region without a country list gives an empty vector, so the country page opens with no
    // rows. The byte order puts "Zypern" before "Ägypten", since Z is 0x5A and Ä starts with 0xC3.
    auto sorted = countries.value_or(std::vector<std::string>{});
    // UTF-8 compared byte by byte orders as the code points do.
    std::ranges::sort(sorted);
    return sorted;
}

namespace {

AnyView animatedToggle(std::string label, Binding<bool> isOn, std::string testId) {
    return Toggle(isOn, Text(std::move(label)))
        .toggleStyle(ToggleStyle::switch_)
        .tint(ColorAssets::standardMain500())
        .animation(Animation::defaultAnimation())
        .listRowBackground(ColorAssets::backgroundSurface())
        .accessibilityIdentifier(std::move(testId));
}

} // namespace

AnyView InternationalCardUsageDetails::body(ViewContext& cx) const {
    auto& model = cx.observedObject(viewModel);
    const auto dismiss = cx.dismiss();
    const auto surface = ColorAssets::backgroundSurface();
    // Read-only turns off the section with the toggles and dates. The save button needs no check
    // of its own: with nothing edited the values still equal the region's, and canSave() stays
    // false.
    const bool readOnly = model.card.actions.geoBlocking == Card::Action::readOnly;

    std::vector<AnyView> rows;
    // Only general failures get a banner row. No-internet and server errors are left to
    // multiPurposeError() at the end, which is bound to the same `error`.
    const auto& failure = model.error.value();
    if (failure && model.hasGeneralError())
        rows.push_back(statusBannerListRow(*failure));

    std::vector<AnyView> settings{animatedToggle(
        L10n::cards_geo_blocking_state_settings_allow(),
        bindPublished(viewModel, &InternationalCardUsageDetailsViewModel::allowUse), "region_allow_use")};
    // Hiding this toggle does not reset it: with the use switched off and on again, the earlier
    // choice of a period is back. While it is hidden, selectedBlockingState() ignores it.
    if (model.allowUse.value())
        settings.push_back(
            animatedToggle(L10n::cards_geo_blocking_state_settings_time_frame(),
                           bindPublished(viewModel, &InternationalCardUsageDetailsViewModel::timeRestriction),
                           "region_time_restriction"));
    // Both switches must be on for the dates to show. The pickers are not the last guard for the
    // period: startBinding() raises a start in the past to now, and canSave() keeps the button off
    // unless the end is later than the start.
    if (model.allowUse.value() && model.timeRestriction.value()) {
        const Date start = model.startDate.value();
        settings.push_back(
            Section({AnyView(CustomDatePicker(L10n::cards_geo_blocking_state_settings_time_frame_from(),
                                              model.startBinding(viewModel), model.now(), std::nullopt, false,
                                              model.showsStartDateOutOfRange()))
                         .listRowBackground(surface)
                         .accessibilityIdentifier("region_start_date"),
                     AnyView(CustomDatePicker(
                                 L10n::cards_geo_blocking_state_settings_time_frame_to(),
                                 bindPublished(viewModel, &InternationalCardUsageDetailsViewModel::endDate),
                                 start, std::nullopt, false, false))
                         .listRowBackground(surface)
                         .accessibilityIdentifier("region_end_date")})
                .listRowBackground(surface));
    }
    rows.push_back(Section(std::move(settings)).disabled(readOnly));

    // Copied into the link's closure, so the page can be built later without reaching back into
    // the model.
    const auto countries = sortedCountries(model.region.countries);
    // A row outside the sections stands in a group of its own, as the platform draws it.
    rows.push_back(Section({NavigationLink(Text(L10n::cards_geo_blocking_countries_per_region()),
                                           [countries] { return AnyView(CountryList{countries}); })
                                .listRowBackground(surface)
                                .accessibilityIdentifier("region_countries")}));

    // The button's closure holds the model weakly; a press after the model is gone does nothing.
    std::weak_ptr<InternationalCardUsageDetailsViewModel> weak = viewModel;
    auto save = AnyView(GeneralButton::initWithTitle(ButtonScheme::primary, ButtonSize::medium(),
                                                     L10n::cards_geo_blocking_save_changes_button(),
                                                     [weak] {
                                                         if (auto m = weak.lock())
                                                             m->saveChanges();
                                                     }))
                    .accessibilityIdentifier("region_save");
    // Worked out anew on each pass of the body, so putting a changed value back to the region's
    // own turns the button off again.
    rows.push_back(viewDisabled(Section({}, AnyView(), save), !model.canSave()));

    auto screen = themedListStyle(List(std::move(rows)));
    screen = backport(screen.background(ColorAssets::backgroundDefault(), Edges::all)).listBackgroundHidden();
    // Sent by the model only after `onSuccess` has run, so the list behind already has the changed
    // region when this screen closes.
    screen = screen.onReceive(AnyPublisher<Void, Never>(model.dismissView),
                              std::function<void(const Void&)>([dismiss](const Void&) { dismiss(); }));
    screen = loadingOverlay(screen, {model.updateRegionProvider->isLoading.value()}, 0);
    screen = screen.navigationTitle(model.region.regionName)
                 .navigationBarTitleDisplayMode(TitleDisplayMode::inline_);
    screen = dynamicToolbar(screen);
    screen =
        multiPurposeError(screen, bindPublished(viewModel, &InternationalCardUsageDetailsViewModel::error),
                          true, {ErrorModifierAction::defaultClose{}}, true,
                          {ErrorModifierAction::defaultBack{}}, false, {ErrorModifierAction::defaultBack{}});
    return screen.accessibilityIdentifier("region_details");
}

AnyView CountryList::body() const {
    std::vector<std::pair<std::string, AnyView>> rows;
    // One id per country at the same index, made distinct so that a name that occurs twice still
    // gives two separate rows.
    const auto ids = distinctRowIds(countries);
    for (std::size_t index = 0; index < countries.size(); ++index)
        rows.emplace_back(ids[index],
                          Text(countries[index]).listRowBackground(ColorAssets::backgroundSurface()));
    return themedListStyle(List({Section({detail::forEach(std::move(rows))})}))
        .navigationTitle(L10n::cards_geo_blocking_countries_title())
        .navigationBarTitleDisplayMode(TitleDisplayMode::inline_)
        .accessibilityIdentifier("region_country_list");
}

} // namespace hvk
