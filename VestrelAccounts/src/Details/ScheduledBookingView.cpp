/*
 * Draws an account's scheduled bookings as a list with one section per month, or a centred text
 * when there are none. The body reads the view model's groups, loading flag and error, picks the
 * content, and wraps it in the loading overlay, the toolbar and the network fallback. A retry from
 * the fallback goes to reload(), whose results come back through the same model. Closures handed
 * to the fallback hold weak references, so they do not keep the model or its provider alive.
 */
#include "VestrelAccounts/Details/ScheduledBookingView.h"

#include "VestrelCore/App/NavigationModel.h"
#include "VestrelCore/Design/ColorAssets.h"
#include "VestrelCore/Design/Typography.h"
#include "VestrelCore/Extensions/DateExtensions.h"
#include "VestrelCore/Extensions/ErrorBanners.h"
#include "VestrelCore/Extensions/ThemedListModifiers.h"
#include "VestrelCore/Extensions/ViewModifiers.h"
#include "VestrelCore/L10n/L10n.h"
#include "VestrelCore/UI/AmountView.h"
#include "VestrelCore/UI/DynamicToolbarModifier.h"
#include "VestrelCore/UI/LoadingView.h"
#include "VestrelCore/UI/NetworkFallback.h"
#include "ui/Views.h"
#include "json/JSONEncoder.h"

#include <string>
#include <utility>
#include <vector>

namespace hvk {

namespace {

/// The JSON text of a month's bookings: the identity of its section.
std::string bookingsRawValue(const std::vector<ScheduledBooking>& bookings) {
    try {
        // The text depends on the bookings' content, so a change in an encoded field gives the
        // section a new identity.
        return JSONEncoder::shared().encode(bookings);
    } catch (...) {
        // A group that cannot be encoded gets the text of an empty list as its identity, and
        // drawing goes on.
        return "[]";
    }
}

// The unlimited frame lets the text take all the space it is offered, which puts it in the middle
// of the screen and not at the top.
AnyView scheduledBookingsEmptyText(bool isLoading) {
    return Text(L10n::accounts_basic_financial_overview_empty_scheduled_amounts())
        .font(Typography::bodyRegularM())
        .foregroundColor(ColorAssets::typographyTextSecondary())
        .multilineTextAlignment(TextAlignment::center)
        .padding(Edges::horizontal)
        .hidden(isLoading)
        .frame(FrameSpec{.maxWidth = infinity, .maxHeight = infinity, .alignment = Alignment::center})
        .accessibilityIdentifier("scheduled_bookings_empty");
}

} // namespace

// Each part appears only if the booking has it, so a missing description, date or amount leaves no
// blank line or placeholder. An empty description counts as missing.
AnyView ScheduledBookingRow::body() const {
    std::vector<AnyView> lines;
    if (booking.description && !booking.description->empty())
        lines.push_back(Text(*booking.description)
                            .font(Typography::bodyMediumM())
                            .lineLimit(2)
                            .foregroundColor(ColorAssets::typographyText()));
    if (booking.valueDate)
        lines.push_back(Text(dayMonthYearText(*booking.valueDate))
                            .font(Typography::bodyRegularS())
                            .foregroundColor(ColorAssets::typographyTextSecondary()));
    std::vector<AnyView> row{
        VStack({.alignment = HAlign::leading, .spacing = 5}, std::move(lines)).padding(Edges::vertical, 8)};
    // The spacer is added together with the amount and pushes it to the trailing edge; without an
    // amount the text column stands alone.
    if (booking.bookingAmount) {
        row.push_back(Spacer());
        row.push_back(
            AnyView(AmountView(booking.bookingAmount->value, booking.bookingAmount->currency, false, true,
                               false, false, ColorAssets::typographyText(), ColorAssets::typographyText()))
                .font(Typography::bodyMediumM()));
    }
    return HStack({.alignment = VAlign::center}, std::move(row));
}

AnyView ScheduledBookingView::body(ViewContext& cx) const {
    (void)cx.environmentObjectToActOn<NavigationModel>();
    auto viewModel = cx.stateObject(makeViewModel);
    auto& model = *viewModel;
    // Observing the provider as well as the model matters because showsEmptyState() and the
    // fallback's binding read the provider's own error. The reference is not needed further.
    auto& provider = cx.observedObject(model.scheduledBookingsProvider);
    const std::weak_ptr<ScheduledBookingViewModel> weak = viewModel;

    AnyView content;
    // This branch needs an empty list, no loading and no error. During a first load the list below
    // is drawn without sections, under the loading overlay.
    if (model.showsEmptyState()) {
        content = scheduledBookingsEmptyText(model.isLoading.value());
    } else {
        std::vector<AnyView> sections;
        // Sections follow the order of the groups, and the title of each comes from its first
        // booking.
        for (const auto& group : model.scheduledBookingsByMonth.value())
            sections.push_back(
                Section({ForEach(
                            group, [](const ScheduledBooking& booking) { return booking.id(); },
                            [](const ScheduledBooking& booking) {
                                return AnyView(ScheduledBookingRow{booking})
                                    .listRowBackground(ColorAssets::backgroundSurface());
                            })},
                        Text(ScheduledBookingViewModel::monthTitle(group)))
                    .listRowBackground(ColorAssets::backgroundSurface())
                    .id(bookingsRawValue(group)));
        std::vector<AnyView> stack;
        // The banner stands above the list and does not replace it, so bookings loaded earlier
        // stay visible after a failed reload.
        if (model.error.value())
            stack.push_back(statusBannerView(*model.error.value()));
        stack.push_back(
            themedListStyle(List(std::move(sections))).accessibilityIdentifier("scheduled_bookings_list"));
        content = VStack({.alignment = HAlign::center}, std::move(stack))
                      .navigationBarTitleDisplayMode(TitleDisplayMode::inline_);
    }

    const std::weak_ptr<ScheduledBookingViewModel::ScheduledBookingsProvider> weakProvider =
        model.scheduledBookingsProvider;
    // Gives the fallback read and write access to the provider's error. A write goes to the
    // provider, and the model's copy follows through its error sink. Once the provider is gone,
    // reads return no error and writes are dropped.
    Binding<std::optional<Error>> providerError(
        [weakProvider]() -> std::optional<Error> {
            if (auto p = weakProvider.lock())
                return p->error.value();
            return std::nullopt;
        },
        [weakProvider](std::optional<Error> value) {
            if (auto p = weakProvider.lock())
                p->error = std::move(value);
        });
    (void)provider;

    // The order sets the nesting: the overlay covers only the content, the toolbar is applied to
    // both, and the fallback wraps the result. The title and background are added last, outside
    // all three.
    auto screen = loadingOverlay(content, {model.isLoading.value()}, 0);
    screen = dynamicToolbar(screen);
    screen = networkFallback(screen, providerError, false, true, true, nullptr, [weak] {
        if (auto self = weak.lock())
            self->reload();
    });
    return backport(screen.navigationTitle(L10n::accounts_basic_financial_overview_scheduled_amounts())
                        .background(ColorAssets::backgroundDefault(), Edges::all))
        .listBackgroundHidden();
}

} // namespace hvk
