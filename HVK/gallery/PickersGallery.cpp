#include "PickersGallery.h"
#include "DemoCaption.h"
#include "GalleryHelpers.h"

#include "VestrelCore/Extensions/DateExtensions.h"
#include "VestrelCore/Extensions/ViewModifiers.h"
#include "VestrelCore/Models/BankChargesOption.h"
#include "VestrelCore/UI/AccountPicker.h"
#include "VestrelCore/UI/BackButton.h"
#include "VestrelCore/UI/ButtonToggle.h"
#include "VestrelCore/UI/CancelButton.h"
#include "VestrelCore/UI/CustomDatePicker.h"
#include "VestrelCore/UI/CustomNavigationPicker.h"
#include "VestrelCore/UI/CustomPicker.h"
#include "VestrelCore/UI/tests/FakeAccount.h"
#include "VestrelCore/Design/ColorAssets.h"
#include "ui/Views.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace hvk {

namespace {

using GalleryAccount = AccountPicker::Account;

const std::vector<std::vector<GalleryAccount>>& galleryAccounts() {
    static const std::vector<std::vector<GalleryAccount>> groups{
        {
            fixtures::FakeAccount::make("CH-1", "Anna Muster", "Private account", "CH93 0076 2011 6238 5295 7",
                                        Amount(Decimal(1520), "CHF")),
            fixtures::FakeAccount::make("CH-2", "Anna Muster", "Savings account", "CH56 0483 5012 3456 7800 9",
                                        Amount(Decimal(-42), "CHF")),
        },
        {
            fixtures::FakeAccount::make("CH-3", "Ben Beispiel", "Household", "CH12 0900 0000 1234 5678 9",
                                        Amount(Decimal(310), "EUR")),
        },
    };
    return groups;
}

std::string accountCaption(const GalleryAccount& account) {
    return "Account: " + (account ? account->id() : std::string("none"));
}

/// The picker with the second account of the first owner disabled; for choosing a default debit
/// account, without headers and amounts.
struct AccountPickerScreen {
    Binding<GalleryAccount> selection;
    bool isSelectingDefaultDebitAccount = false;
    AnyView body() const {
        const auto& groups = galleryAccounts();
        return VStack({.alignment = HAlign::leading, .spacing = 0},
                      {
                          caption(accountCaption(selection.get()), "account_log").padding(Edges::horizontal, 16),
                          AnyView(AccountPicker{groups, selection, selection.get(), groups[0][1],
                                                isSelectingDefaultDebitAccount})
                              .accessibilityIdentifier("account_picker"),
                      })
            .navigationTitle(isSelectingDefaultDebitAccount ? "Default debit account" : "Choose an account");
    }
};

/// A sheet that closes through the platform's dismiss action.
struct DismissSheet {
    AnyView body(ViewContext& cx) const {
        return VStack({.spacing = 16},
                      {
                          Text("Sheet closed by dismiss").font(Font::headline).padding(Edges::top, 24),
                          AnyView(CancelButton(cx.dismiss(), CancelButton::Title::cancel))
                              .accessibilityIdentifier("cancel_dismiss"),
                      })
            .accessibilityIdentifier("dismiss_sheet");
    }
};

/// A sheet kept open by a route; its cancel button clears the route.
struct RouteSheet {
    Binding<std::optional<URL>> route;
    AnyView body() const {
        return VStack({.spacing = 16},
                      {
                          Text("Sheet of " + (route.get() ? route.get()->absoluteString() : std::string()))
                              .font(Font::headline)
                              .padding(Edges::top, 24),
                          AnyView(CancelButton(route, CancelButton::Title::close)).accessibilityIdentifier("cancel_route"),
                      })
            .accessibilityIdentifier("route_sheet");
    }
};

AnyView sectionTitle(std::string text) {
    return Text(std::move(text)).font(Font::headline).padding(Edges::top, 12);
}

struct PickersPage {
    AnyView body(ViewContext& cx) const {
        const auto calendar = cx.environment(CalendarKey{});
        const Date first = gallery::galleryNoon(*calendar, 2027, 3, 10);
        const Date last = gallery::galleryNoon(*calendar, 2027, 3, 20);

        auto& charges = cx.state<BankChargesOption>(BankChargesOption::split);
        auto& readOnlyCharges = cx.state<BankChargesOption>(BankChargesOption::take);
        auto& executionDate = cx.state<Date>(gallery::galleryNoon(*calendar, 2027, 3, 15));
        auto& earlyDate = cx.state<Date>(gallery::galleryNoon(*calendar, 2027, 2, 1));
        auto& account = cx.state<GalleryAccount>(galleryAccounts()[0][0]);
        auto& defaultDebit = cx.state<GalleryAccount>(
            fixtures::FakeAccount::make("CH-9", "Carla Reich", "Closed account", "CH00 0000 0000 0000 0000 0"));
        auto& light = cx.state<bool>(false);
        auto& info = cx.state<bool>(true);
        auto& backTaps = cx.state<int>(0);
        auto& dismissSheet = cx.state<bool>(false);
        auto& route = cx.state<std::optional<URL>>(std::nullopt);

        auto dayCaption = [&](const char* name, const State<Date>& date, const char* id) {
            return caption(std::string(name) + ": " + isoDayText(*date, *calendar), id);
        };
        auto chargesTitle = std::string(localizedTitle(*charges));

        std::vector<AnyView> content{
            sectionTitle("Option pickers"),
            AnyView(CustomPicker<BankChargesOption>{charges.binding(), optionType<BankChargesOption>})
                .pickerStyle(PickerStyle::menu)
                .accessibilityIdentifier("charges_picker"),
            AnyView(CustomNavigationPicker<BankChargesOption>{"Bank charges", chargesTitle, charges.binding(),
                                                              optionType<BankChargesOption>})
                .accessibilityIdentifier("charges_navigation"),
            caption("Charges: " + chargesTitle, "charges_log"),
            AnyView(CustomNavigationPicker<BankChargesOption>{"No value text", std::nullopt, charges.binding(),
                                                              optionType<BankChargesOption>}),
            isReadOnly(AnyView(CustomNavigationPicker<BankChargesOption>{
                           "Read-only charges", std::string(localizedTitle(*readOnlyCharges)),
                           readOnlyCharges.binding(), optionType<BankChargesOption>}),
                       true)
                .accessibilityIdentifier("charges_read_only"),
            AnyView(CustomNavigationPicker<BankChargesOption>{"Disabled charges", chargesTitle, charges.binding(),
                                                              optionType<BankChargesOption>})
                .disabled(true),

            sectionTitle("Date pickers"),
            AnyView(CustomDatePicker("Execution date", executionDate.binding(), first, last, false, false))
                .accessibilityIdentifier("date_in_range"),
            dayCaption("Execution date", executionDate, "date_log"),
            AnyView(CustomDatePicker("Earlier date kept", earlyDate.binding(), first, last, false, true))
                .accessibilityIdentifier("date_out_of_range"),
            dayCaption("Earlier date", earlyDate, "early_date_log"),
            AnyView(CustomDatePicker("Disabled date", executionDate.binding(), first, last, true, false)),
            isReadOnly(AnyView(CustomDatePicker("Read-only date", executionDate.binding(), first, last, false, false)),
                       true)
                .accessibilityIdentifier("date_read_only"),

            sectionTitle("Account picker"),
            NavigationLink(HStack({Text("Debit account"), Spacer(),
                                   Text((*account) ? (*account)->displayCategory() : std::string("none"))
                                       .foregroundColor(ColorAssets::typographyTextSecondary())})
                               .accessibilityIdentifier("open_accounts"),
                           [selection = account.binding()] { return AnyView(AccountPickerScreen{selection}); }),
            caption(accountCaption(*account), "chosen_account_log"),
            // Its choice is an account that is not listed: no row carries the checkmark.
            NavigationLink(Text("Default debit account").accessibilityIdentifier("open_default_debit"),
                           [selection = defaultDebit.binding()] {
                               return AnyView(AccountPickerScreen{selection, true});
                           }),
            caption(accountCaption(*defaultDebit), "default_debit_log"),

            sectionTitle("Toggle buttons"),
            AnyView(ButtonToggle{"Icons/Docs/ScannerLight/Outlined-30", "Light", ColorAssets::standardAccent500(),
                                 light.binding()})
                .accessibilityIdentifier("toggle_light"),
            AnyView(ButtonToggle{std::nullopt, "Information", ColorAssets::semanticPositive500(), info.binding()})
                .accessibilityIdentifier("toggle_info"),
            caption(std::string("Light: ") + (*light ? "on" : "off") + ", information: " + (*info ? "on" : "off"),
                    "toggle_log"),
            AnyView(ButtonToggle{std::nullopt, std::nullopt, ColorAssets::standardAccent500(), light.binding()})
                .accessibilityIdentifier("toggle_bare"),
            AnyView(ButtonToggle{std::nullopt, "Disabled switch", ColorAssets::standardAccent500(), light.binding()})
                .disabled(true),

            sectionTitle("Back and cancel buttons"),
            HStack({
                AnyView(BackButton{"Back", [backTaps] { backTaps.set(*backTaps + 1); }})
                    .accessibilityIdentifier("back_labelled"),
                AnyView(BackButton{std::nullopt, [backTaps] { backTaps.set(*backTaps + 1); }}),
            }),
            AnyView(BackButton{"A label much longer than the button", [backTaps] { backTaps.set(*backTaps + 1); }})
                .accessibilityIdentifier("back_long"),
            caption("Back taps: " + std::to_string(*backTaps), "back_log"),
            Button("Open a sheet closed by dismiss", [dismissSheet] { dismissSheet.set(true); })
                .accessibilityIdentifier("open_dismiss_sheet"),
            Button("Open a sheet kept by a route",
                   [route] { route.set(URL::parse("//gallery/pickers/sheet")); })
                .accessibilityIdentifier("open_route_sheet"),
            caption(std::string("Sheets: ") + (*dismissSheet ? "dismiss sheet open" : "dismiss sheet closed") + ", " +
                        (*route ? "route set" : "route cleared"),
                    "sheet_log"),
        };
        return NavigationStack(
            ScrollView({VStack({.alignment = HAlign::leading, .spacing = 10}, std::move(content))
                            .padding(Edges::horizontal, 16)
                            .padding(Edges::bottom, 32)})
                .navigationTitle("Input controls")
                .background(ColorAssets::backgroundDefault(), Edges::all)
                .sheet(dismissSheet.binding(), [] { return AnyView(DismissSheet{}); })
                .sheet(isPresent(route.binding()), [binding = route.binding()] { return AnyView(RouteSheet{binding}); })
                .accessibilityIdentifier("pickers_gallery"));
    }
};

} // namespace

namespace gallery {
AnyView pickersGalleryPage() {
    return PickersPage{};
}
} // namespace gallery

} // namespace hvk
