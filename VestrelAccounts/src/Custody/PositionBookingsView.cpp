/*
 * Lists one custody position's bookings grouped by year and shows a detail page for a single
 * booking. When the list appears, body hands the provider a pair of custody account id and
 * position id; the provider's loader checks the pair and asks the accounts API. The provider
 * publishes output, error and loading state, from which body builds the banner, the empty notice
 * or the year sections. The detail page works from the booking already loaded and requests nothing
 * itself.
 */
#include "VestrelAccounts/Custody/PositionBookingsView.h"

#include "VestrelAccounts/Api/VeslApiAccountsProtocol.h"
#include "VestrelCore/Design/ColorAssets.h"
#include "VestrelCore/Design/Typography.h"
#include "VestrelCore/Extensions/DateExtensions.h"
#include "VestrelCore/Extensions/ErrorBanners.h"
#include "VestrelCore/Extensions/NumberTexts.h"
#include "VestrelCore/Extensions/ThemedListModifiers.h"
#include "VestrelCore/Extensions/ViewModifiers.h"
#include "VestrelCore/L10n/L10n.h"
#include "VestrelCore/UI/AmountView.h"
#include "VestrelCore/UI/DynamicToolbarModifier.h"
#include "VestrelCore/UI/ListRows.h"
#include "VestrelCore/UI/LoadingView.h"
#include "di/Container.h"
#include "foundation/Calendar.h"
#include "reactive/Sources.h"
#include "ui/Views.h"

#include <algorithm>
#include <mutex>

namespace hvk {

namespace position_bookings_view {

// Resolves the API on the first call and returns the same pointer afterwards; call_once makes
// concurrent first callers wait for that one resolve. The registration has to be in the container
// before then, because a later one is not picked up.
std::shared_ptr<const VeslApiAccountsProtocol> bookingsApi() {
    static std::once_flag once;
    static std::shared_ptr<const VeslApiAccountsProtocol> api;
    std::call_once(once, [] { api = Container::shared().resolve<VeslApiAccountsProtocol>(); });
    return api;
}

APIError missingCustodyAccountError() {
    auto error = APIError::notFound();
    error.title = L10n::generic_error_message();
    return error;
}

// Gives the text that groups() collects by and that body prints as section header. The year comes
// from Calendar::current(), so grouping follows that calendar. A booking without a date gets the
// empty key, which groups() puts last.
std::string yearKey(const Booking& booking) {
    if (!booking.bookingDate)
        return "";
    return std::to_string(Calendar::current().component(CalendarComponent::year, *booking.bookingDate));
}

AnyView amountView(const Decimal& value, std::string currency, bool bold, const Color& positive) {
    return AnyView(AmountView(value, std::move(currency), false, bold, false, false,
                              ColorAssets::semanticNegative500(), positive));
}

// Missing parts are left out rather than shown blank: with an empty description the date becomes
// the single line on the left. The Spacer pushes the profit, if there is one, to the far side.
AnyView bookingRow(const Booking& booking) {
    std::vector<AnyView> lines;
    if (booking.description && !booking.description->empty())
        lines.push_back(Text(*booking.description)
                            .font(Typography::bodyStrongS())
                            .foregroundColor(ColorAssets::typographyText()));
    if (booking.bookingDate)
        lines.push_back(Text(dayMonthYearText(*booking.bookingDate))
                            .font(Typography::bodyRegularXS())
                            .foregroundColor(ColorAssets::typographyTextSecondary()));
    std::vector<AnyView> row{
        VStack({.alignment = HAlign::leading, .spacing = 6}, std::move(lines)).padding(Edges::vertical, 6),
        Spacer()};
    if (booking.profit)
        row.push_back(
            amountView(booking.profit->value, booking.profit->currency, false, ColorAssets::typographyText())
                .font(Typography::bodyRegularS()));
    return HStack({.alignment = VAlign::center}, std::move(row));
}

// A missing text is handed on as nullopt, and SimpleListItem decides what becomes of it; the row
// is not dropped here. The date and change rows of the detail page rely on that.
AnyView detailRow(std::string title, const std::optional<std::string>& text, std::string identifier) {
    return AnyView(SimpleListItem(std::move(title), text, std::nullopt, ColorAssets::backgroundSurface()))
        .accessibilityIdentifier(std::move(identifier));
}

AnyView detailRow(std::string title, AnyView content, std::string identifier) {
    return AnyView(SimpleListItem(std::move(title), std::move(content), false, std::nullopt,
                                  ColorAssets::backgroundSurface()))
        .accessibilityIdentifier(std::move(identifier));
}

} // namespace position_bookings_view

using namespace position_bookings_view;

// Both arguments may be empty: without a load function the shared accounts API is used, and
// without a scheduler the configuration keeps its own. The check for empty ids applies to a
// supplied loader as well.
std::shared_ptr<PositionBookingsView::BookingsProvider>
PositionBookingsView::makeBookingsProvider(Load load, SchedulerPtr scheduler) {
    if (!load)
        load = [](const std::string& custodyAccountId, const std::string& positionId) {
            return bookingsApi()->getPositionBookings(custodyAccountId, positionId);
        };
    BookingsProvider::Configuration configuration;
    if (scheduler)
        configuration.scheduler = std::move(scheduler);
    return std::make_shared<BookingsProvider>(
        configuration,
        [load = std::move(load)](const Input& input) -> AnyPublisher<PositionBookingsResponse, Error> {
            // Without the custody account there is no address to ask: the list shows an error
            // banner instead of sending an empty path segment.
            if (input.first.empty() || input.second.empty())
                return Fail<PositionBookingsResponse>(Error(missingCustodyAccountError()));
            return load(input.first, input.second);
        });
}

// The groups hold pointers into the given vector, so it must outlive them and must not be resized
// meanwhile; body uses them within the same call that reads the provider's output. The input needs
// no sorting: years 2023, 2024, 2023 give two groups, and bookings of one year keep their order.
std::vector<PositionBookingsView::Group> PositionBookingsView::groups(const std::vector<Booking>& bookings) {
    std::vector<Group> groups;
    for (const auto& booking : bookings) {
        const auto key = yearKey(booking);
        auto group =
            std::find_if(groups.begin(), groups.end(), [&](const Group& g) { return g.yearKey == key; });
        if (group == groups.end())
            groups.push_back(Group{key, {&booking}});
        else
            group->bookings.push_back(&booking);
    }
    // Newest year first (years compare as texts of equal length); undated bookings last.
    std::stable_sort(groups.begin(), groups.end(), [](const Group& lhs, const Group& rhs) {
        // Exactly one key is empty here, and lhs goes first when that is rhs. The keys "", "2023",
        // "2024" therefore end as "2024", "2023", "".
        if (lhs.yearKey.empty() != rhs.yearKey.empty())
            return rhs.yearKey.empty();
        // The longer text is the later year. Plain text comparison would put "9999" before
        // "10000", because "9" is greater than "1".
        if (lhs.yearKey.size() != rhs.yearKey.size())
            return lhs.yearKey.size() > rhs.yearKey.size();
        return lhs.yearKey > rhs.yearKey;
    });
    return groups;
}

AnyView PositionBookingsView::body(ViewContext& cx) const {
    auto provider = cx.stateObject(makeProvider ? makeProvider : StateObjectFactory<BookingsProvider>([] {
        return makeBookingsProvider();
    }));
    const auto& loader = *provider;
    std::vector<AnyView> sections;
    // An error does not end the build: if an output is present as well, its year sections follow
    // below the banner.
    if (const auto& error = loader.error.value())
        sections.push_back(
            Section({statusBannerView(*error).accessibilityIdentifier("position_bookings_error")}));
    const auto& output = loader.output.value();
    // The notice needs an answer that is empty and no load under way. Before the first answer, or
    // after a failure without output, it stays away.
    if (!loader.isLoading.value() && output && output->bookings.empty())
        sections.push_back(Section({}, AnyView(),
                                   HStack({.alignment = VAlign::center},
                                          {Spacer(),
                                           Text(L10n::accounts_position_bookings_not_found_label())
                                               .font(Typography::bodyRegularM())
                                               .accessibilityIdentifier("position_bookings_not_found"),
                                           Spacer()})));
    if (output && !output->bookings.empty()) {
        const std::string accountName = custodyAccount ? custodyAccount->category().value_or("") : "";
        for (const auto& group : groups(output->bookings)) {
            std::vector<AnyView> rows;
            for (const Booking* booking : group.bookings) {
                // The link's closure captures this value itself, because the loop variables are
                // gone by the time the link is opened.
                PositionBookingDetailsView details{*booking, accountName, positionName, percentageType, "%"};
                rows.push_back(
                    NavigationLink(bookingRow(*booking), [details] { return AnyView(details.body()); })
                        .listRowBackground(ColorAssets::backgroundSurface())
                        .id(booking->id)
                        .accessibilityIdentifier("position_booking_" + booking->id));
            }
            // front() is valid because groups() creates a group together with its first booking.
            sections.push_back(Section(std::move(rows), Text(group.yearKey))
                                   .id(group.bookings.front()->id)
                                   .accessibilityIdentifier("position_bookings_year_" + group.yearKey));
        }
    }
    auto screen =
        backport(
            themedListStyle(
                backport(List(std::move(sections)).background(ColorAssets::backgroundDefault(), Edges::all))
                    .listBackgroundHidden()))
            .listBackgroundHidden();
    std::weak_ptr<BookingsProvider> weak = provider;
    // Without a custody account the first id is an empty string, which the loader turns into the
    // missing-account error, so the absence reaches the user as a banner.
    const Input input{custodyAccount ? custodyAccount->id() : std::string(), positionId};
    screen = screen.onAppear([weak, input] {
        auto self = weak.lock();
        // With an output present the input is left alone, so coming back from a booking keeps the
        // loaded list. Without one, every appearance sets the input again.
        if (!self || self->output->has_value())
            return;
        self->input = std::optional<Input>(input);
    });
    screen = loadingOverlay(screen, {loader.isLoading.value()}, 0);
    return dynamicToolbar(screen.navigationTitle(L10n::accounts_position_bookings_navbar_title())
                              .navigationBarTitleDisplayMode(TitleDisplayMode::inline_))
        .accessibilityIdentifier("position_bookings");
}

AnyView PositionBookingDetailsView::body() const {
    const auto& price = *booking.price;
    // A price in percent, or one without a currency, is no currency amount: it is shown as its
    // number, with the percent sign when the security is priced in percent.
    const auto priceCurrency = percentageType ? std::nullopt : price.currency();
    // A percent price of 101.25 reads as 101.25, a no-break space and the sign, so the two cannot
    // be split across lines. With neither percent nor currency the bare number is shown.
    AnyView priceView = priceCurrency
                            ? amountView(price.value(), *priceCurrency, true, ColorAssets::typographyText())
                            : Text(twoDecimalsText(price.value()) +
                                   (percentageType ? "\u00a0" + percentageSign : std::string()))
                                  .font(Typography::bodyMediumS().bold());
    std::vector<AnyView> bookingRows{
        detailRow(L10n::accounts_transaction_detail_booking_date_label(),
                  booking.bookingDate ? std::optional<std::string>(dayMonthYearText(*booking.bookingDate))
                                      : std::nullopt,
                  "booking_date"),
        detailRow(L10n::accounts_position_bookings_details_closing_date_label(),
                  booking.closingDate ? std::optional<std::string>(dayMonthYearText(*booking.closingDate))
                                      : std::nullopt,
                  "booking_closing_date"),
        detailRow(L10n::accounts_position_bookings_details_booking_text_label(), booking.description,
                  "booking_text"),
        // A booking without a change of stock has no change row, rather than a change of 0.
        detailRow(L10n::accounts_position_bookings_details_change_label(),
                  booking.stock ? std::optional<std::string>(std::to_string(*booking.stock)) : std::nullopt,
                  "booking_change"),
        detailRow(L10n::accounts_position_bookings_details_course_label(), std::move(priceView),
                  "booking_price"),
    };
    // Unlike a missing date, a missing profit adds no row at all, since there is no amount to
    // build a view from.
    if (booking.profit)
        bookingRows.push_back(detailRow(
            L10n::accounts_position_bookings_details_yield_label(),
            amountView(booking.profit->value, booking.profit->currency, true, ColorAssets::typographyText()),
            "booking_yield"));
    // listRowSeparator returns a new view, so each row is assigned back. Taking the vector by
    // value lets one caller move its rows in and the other pass a braced list.
    auto hideSeparators = [](std::vector<AnyView> rows) {
        for (auto& row : rows)
            row = row.listRowSeparator(Visibility::hidden);
        return rows;
    };
    auto list = List({
        Section(hideSeparators(std::move(bookingRows)),
                Text(L10n::accounts_position_bookings_details_booking_label())),
        Section(hideSeparators({
                    detailRow(L10n::accounts_account_details_custody_account_details_title(), accountName,
                              "booking_account"),
                    detailRow(L10n::accounts_position_bookings_details_title_label(), positionName,
                              "booking_position"),
                }),
                Text(L10n::accounts_position_details_position_title())),
    });
    auto screen =
        backport(themedListStyle(backport(list.background(ColorAssets::backgroundDefault(), Edges::all))
                                     .listBackgroundHidden()))
            .listBackgroundHidden();
    return dynamicToolbar(screen.navigationTitle(booking.description.value_or(""))
                              .navigationBarTitleDisplayMode(TitleDisplayMode::inline_))
        .accessibilityIdentifier("position_booking_details");
}

} // namespace hvk
