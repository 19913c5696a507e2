/*
 * Builds one long list screen that shows form pickers, date pickers, toggles, expandable sections
 * and grids in their different states. SectionsPage keeps the values in view state, hands bindings
 * to the controls and prints current values in captions, so a write by a control shows as changed
 * text when body runs again. Several controls are bound to the same value, so a change through one
 * appears in the others. SavingSwitch is a smaller view with its own state and a delayed save, and
 * the chip type feeds the grids. Other code gets the page as an AnyView from the one function at
 * the end.
 */
#include "SectionsGallery.h"
#include "DemoCaption.h"

#include "VestrelCore/Design/ColorAssets.h"
#include "VestrelCore/Design/Typography.h"
#include "VestrelCore/Extensions/DateExtensions.h"
#include "VestrelCore/Extensions/ViewModifiers.h"
#include "VestrelCore/Models/BankChargesOption.h"
#include "VestrelCore/UI/ElasticGridView.h"
#include "VestrelCore/UI/ExpandableContent.h"
#include "VestrelCore/UI/ExpandableSection.h"
#include "VestrelCore/UI/ListPickerView.h"
#include "VestrelCore/UI/MainQueueScheduler.h"
#include "VestrelCore/UI/MenuPicker.h"
#include "VestrelCore/UI/OptionalDatePicker.h"
#include "VestrelCore/UI/ReloadingToggle.h"
#include "VestrelCore/UI/ScrollToElementModifier.h"
#include "VestrelCore/UI/WheelPicker.h"
#include "ui/Views.h"

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace hvk {

/// One cell of the gallery's grids: a date-like chip, hashed by its text.
struct SectionsGalleryChip {
    // The text is the chip's whole identity. A field added here would take part in the defaulted
    // equality at once, but in the hash only after the specialisation below is changed too.
    std::string text;
    // fixedSize comes first so that the text keeps its natural width and is not squeezed or
    // wrapped. The padding comes before the background; the other way round, the colour would end
    // at the edge of the text.
    AnyView body() const {
        return Text(text)
            .font(Typography::bodyRegularXS())
            .fixedSize()
            .padding(Edges::all, 4)
            .background(ColorAssets::backgroundElement())
            .cornerRadius(6);
    }
    friend bool operator==(const SectionsGalleryChip&, const SectionsGalleryChip&) = default;
};

} // namespace hvk

// The specialisation cannot be written inside namespace hvk, so that namespace is closed above and
// opened again below. It also has to come before any code that makes the compiler instantiate
// std::hash for a chip.
template <> struct std::hash<hvk::SectionsGalleryChip> {
    std::size_t operator()(const hvk::SectionsGalleryChip& chip) const noexcept {
        // Agrees with operator==: equal chips have equal text and so the same hash, as hashed
        // containers require.
        return std::hash<std::string>{}(chip.text);
    }
};

namespace hvk {

namespace {

using namespace std::chrono_literals;

// Outside text as a user may paste it: right-to-left marks and script, emoji, a control character.
const std::string unusualText = "\xE2\x80\x8F\xD7\xA9\xD7\x91\xD7\x95\xD7\xA2\xD7\x99 \xF0\x9F\x92\xB8\xF0\x9F\x91\xA8\xE2\x80\x8D"
                                "\xF0\x9F\x91\xA9\xE2\x80\x8D\xF0\x9F\x91\xA7 every\x07 week";

// Repeats a phrase of 21 characters, its trailing space included, 120 times, which gives 2,520
// characters ending in a space. The text is plain ASCII, so a caller may cut it at any byte
// without splitting a character.
std::string longText() {
    std::string text;
    for (int i = 0; i < 120; ++i)
        text += "every second Tuesday ";
    return text;
}

// Indexes below 10 are raised by 10 so that the day has two digits and the chips of one grid have
// equally long texts. A count of 5 gives the days 11 to 15; a count of 14 gives 11 to 19 followed
// by 10 to 14. A count of zero or less gives an empty vector.
std::vector<SectionsGalleryChip> galleryChips(int count, const std::string& prefix) {
    std::vector<SectionsGalleryChip> chips;
    for (int i = 1; i <= count; ++i)
        chips.push_back({prefix + std::to_string(i < 10 ? 10 + i : i) + ".03.2027"});
    return chips;
}

AnyView sectionHeader(std::string text) {
    return Text(std::move(text));
}

/// A switch whose saves take 1.2 seconds and fail every second time, as a settings screen's would.
struct SavingSwitch {
    // A change of the switch and the toggle's retry action both go through the same save lambda.
    // It turns on the loading mark, and 1.2 seconds later the scheduled task records the outcome
    // and turns the mark off. The caption reads the same states and so moves from saving to saved
    // or failed.
    AnyView body(ViewContext& cx) const {
        // The delay runs on the scheduler found in the environment, so whoever supplies it decides
        // when the task fires.
        auto scheduler = cx.environment<MainQueueSchedulerKey>();
        auto& isOn = cx.state<bool>(false);
        auto& isLoading = cx.state<bool>(false);
        auto& hasError = cx.state<bool>(false);
        // Counts finished saves, not started ones: a save cancelled before its time is up leaves
        // the number as it is.
        auto& saves = cx.state<int>(0);
        // The task sits behind a shared pointer in view state, so a save lambda made by a later
        // run of body still reaches the task started by an earlier one. A plain local would be
        // gone by then, and the waiting save could not be cancelled.
        auto& pending = cx.state<std::shared_ptr<ScheduledTask>>(std::make_shared<ScheduledTask>());
        // The states are captured by copy because the lambda runs after body has returned. The
        // copies still refer to the same stored values, so what is set here shows in the next run
        // of body.
        auto save = [scheduler, isLoading, hasError, saves, pending] {
            isLoading.set(true);
            // Cancelling first keeps at most one save waiting. Two flips within 1.2 seconds leave
            // one task, timed from the second flip, and so one outcome.
            pending.get()->cancel();
            *pending.get() = scheduler->schedule(1200ms, [isLoading, hasError, saves] {
                // The count goes up before its parity is read below: the first save makes it 1 and
                // succeeds, the second makes it 2 and fails, the third makes it 3 and succeeds.
                // With the order turned round, the first save would be the failing one.
                saves.set(*saves + 1);
                isLoading.set(false);
                // The error mark is written nowhere else, so an old result stays set while a new
                // save is under way. The caption therefore tests isLoading first and says "saving"
                // during that time.
                hasError.set(*saves % 2 == 0);
            });
        };
        // Used in place of the state's own binding because a write also has to start a save. The
        // value is stored first, so the switch moves at once and keeps its new position even if
        // the save then fails.
        Binding<bool> binding([isOn] { return *isOn; },
                              [isOn, save](bool value) {
                                  isOn.set(value);
                                  save();
                              });
        return VStack({.alignment = HAlign::leading, .spacing = 4},
                      {
                          AnyView(ReloadingToggle{"Saved after a while", Typography::bodyRegularM(), binding, *isLoading,
                                                  *hasError, false, save})
                              .accessibilityIdentifier("toggle_saving"),
                          caption(std::string("Switch: ") + (*isOn ? "on" : "off") +
                                      (*isLoading ? ", saving" : *hasError ? ", failed" : ", saved"),
                                  "toggle_saving_log"),
                      });
    }
};

// Holds no data itself; what the user changes lives in the state taken from the context. The list
// is built as a plain vector in display order, and captions whose identifiers end in "_log" tell
// what the controls wrote.
struct SectionsPage {
    AnyView body(ViewContext& cx) const {
        const auto calendar = cx.environment(CalendarKey{});
        // Starts with the option of index 1 chosen. The two list pickers without a caption get
        // constant bindings instead: index 5 matches neither of two options, and index 0 meets an
        // empty list.
        auto& cardIndex = cx.state<int>(1);
        // Shared by the menu pickers, so a choice in one also changes what the read-only and the
        // disabled one are bound to. The picker without value text gets std::nullopt as its text
        // but the same binding.
        auto& charges = cx.state<BankChargesOption>(BankChargesOption::split);
        // Plays the same part for the wheel pickers. Its type is BankChargesOption although the
        // labels speak of a frequency, so the choices offered are those of the charges.
        auto& frequency = cx.state<BankChargesOption>(BankChargesOption::take);
        auto& fromDate = cx.state<std::optional<Date>>(std::nullopt);
        // Bound to an editable and a disabled picker, so the disabled one follows what the other
        // writes. Neither gets bounds; the bounds below belong to the "From" picker, which starts
        // without a date.
        auto& untilDate = cx.state<std::optional<Date>>(Date::fromTimeIntervalSince1970(1'805'000'000));
        // One value behind the five toggles built directly in this page; SavingSwitch keeps its
        // own. The toggle titled "Loading" is given both the loading and the failed mark, to show
        // how the two combine.
        auto& notifications = cx.state<bool>(true);
        auto& retries = cx.state<int>(0);
        // A counter and not a bool, because scrollToElement is given it as the value that changes:
        // a bool would stay true after the first press, and a second press would bring nothing
        // new. Any count above zero also switches the field to its error text and colour. Two rows
        // of 260 points, each followed by 8 points of spacing, put the field 536 points down in a
        // form 120 points high, so it is out of sight until scrolled to.
        auto& error = cx.state<int>(0);
        auto& contentOpen = cx.state<bool>(false);
        auto& chevronOpen = cx.state<bool>(false);
        auto& labelOpen = cx.state<bool>(true);
        auto& plainOpen = cx.state<bool>(false);

        const auto lastDate = Date::fromTimeIntervalSince1970(1'810'000'000);
        const auto firstDate = Date::fromTimeIntervalSince1970(1'790'000'000);
        auto title = [](BankChargesOption option) { return std::string(localizedTitle(option)); };
        // Capturing by reference is fine here because the lambda is called while body is still
        // running and no view keeps it. The button actions run later and therefore copy their
        // states.
        auto dayText = [&](const std::optional<Date>& date) {
            return date ? isoDayText(*date, *calendar) : std::string("none");
        };
        // The toggles of this page share this one counter, so the caption tells that a retry was
        // asked for, but not by which toggle.
        auto retry = [retries] { retries.set(*retries + 1); };

        // The long wheel picker's text is cut to 400 characters: 19 whole phrases make 399, and
        // the first letter of the next one follows, so the text stops in the middle of a word.
        std::vector<AnyView> sections{
            AnyView(ListPickerView(cardIndex.binding(), "Card limit",
                                   {"CHF 1,000 per month", "CHF 5,000 per month", unusualText, longText()}))
                .accessibilityIdentifier("list_picker"),
            Section({caption("Card limit: option " + std::to_string(*cardIndex), "list_picker_log")}),
            AnyView(ListPickerView(Binding<int>::constant(5), "No option chosen", {"First", "Second"})),
            AnyView(ListPickerView(Binding<int>::constant(0), "No options", {})),

            Section(
                {
                    AnyView(MenuPicker<BankChargesOption>("Bank charges", title(*charges), charges.binding(),
                                                          optionType<BankChargesOption>))
                        .accessibilityIdentifier("menu_picker"),
                    caption("Charges: " + title(*charges), "menu_picker_log"),
                    AnyView(MenuPicker<BankChargesOption>("No value text", std::nullopt, charges.binding(),
                                                          optionType<BankChargesOption>)),
                    isReadOnly(AnyView(MenuPicker<BankChargesOption>("Read-only charges", title(*charges),
                                                                     charges.binding(), optionType<BankChargesOption>)),
                               true)
                        .accessibilityIdentifier("menu_read_only"),
                    AnyView(MenuPicker<BankChargesOption>("Disabled charges", title(*charges), charges.binding(),
                                                          optionType<BankChargesOption>))
                        .disabled(true),
                },
                sectionHeader("Menu pickers")),

            Section(
                {
                    AnyView(OptionalDatePicker(fromDate.binding(), "From", "Not set", firstDate, lastDate))
                        .accessibilityIdentifier("date_from"),
                    caption("From: " + dayText(*fromDate), "date_from_log"),
                    AnyView(OptionalDatePicker(untilDate.binding(), "Until", "Not set", std::nullopt, std::nullopt))
                        .accessibilityIdentifier("date_until"),
                    caption("Until: " + dayText(*untilDate), "date_until_log"),
                    AnyView(OptionalDatePicker(untilDate.binding(), "Disabled", "Not set", std::nullopt, std::nullopt))
                        .disabled(true)
                        .accessibilityIdentifier("date_disabled"),
                },
                sectionHeader("Optional dates")),

            Section(
                {
                    AnyView(WheelPicker<BankChargesOption>("Frequency", title(*frequency), frequency.binding(),
                                                           optionType<BankChargesOption>))
                        .accessibilityIdentifier("wheel_picker"),
                    caption("Frequency: " + title(*frequency), "wheel_picker_log"),
                    AnyView(WheelPicker<BankChargesOption>("Long choice", unusualText + " " + longText().substr(0, 400),
                                                           frequency.binding(), optionType<BankChargesOption>))
                        .accessibilityIdentifier("wheel_long"),
                    AnyView(WheelPicker<BankChargesOption>("No choice text", std::nullopt, frequency.binding(),
                                                           optionType<BankChargesOption>)),
                    isReadOnly(AnyView(WheelPicker<BankChargesOption>("Read-only frequency", title(*frequency),
                                                                      frequency.binding(), optionType<BankChargesOption>)),
                               true)
                        .accessibilityIdentifier("wheel_read_only"),
                    AnyView(WheelPicker<BankChargesOption>("Disabled frequency", title(*frequency),
                                                           frequency.binding(), optionType<BankChargesOption>))
                        .disabled(true)
                        .accessibilityIdentifier("wheel_disabled"),
                },
                sectionHeader("Wheel pickers")),

            Section(
                {
                    AnyView(ReloadingToggle{"Notifications", Typography::bodyRegularM(), notifications.binding(), false,
                                            false, false, retry})
                        .accessibilityIdentifier("toggle_active"),
                    AnyView(ReloadingToggle{"Loading", Typography::bodyRegularM(), notifications.binding(), true, true,
                                            false, retry})
                        .accessibilityIdentifier("toggle_loading"),
                    AnyView(ReloadingToggle{"Failed to save", Typography::bodyRegularM(), notifications.binding(),
                                            false, true, false, retry})
                        .accessibilityIdentifier("toggle_failed"),
                    ReloadingToggleStyle{ReloadingToggleStyle::State::simpleRetry, retry}
                        .makeBody({notifications.binding(), Text("Simple retry")})
                        .accessibilityIdentifier("toggle_simple_retry"),
                    AnyView(ReloadingToggle{"Disabled", Typography::bodyRegularM(), notifications.binding(), false,
                                            true, true, retry})
                        .accessibilityIdentifier("toggle_disabled"),
                    caption("Retries: " + std::to_string(*retries) + ", notifications " + (*notifications ? "on" : "off"),
                            "toggle_log"),
                    AnyView(SavingSwitch{}),
                },
                sectionHeader("Reloading toggles")),

            Section(
                {
                    Button("Show an error", [error] { error.set(*error + 1); }).accessibilityIdentifier("show_error"),
                    scrollToElement(ScrollView({VStack({.alignment = HAlign::leading, .spacing = 8},
                                                       {
                                                           Text("Amount").frame(FrameSpec{.height = 260}),
                                                           Text("Reference").frame(FrameSpec{.height = 260}),
                                                           Text(*error ? "IBAN: check the number" : "IBAN")
                                                               .foregroundColor(*error ? ColorAssets::semanticNegative500()
                                                                                       : ColorAssets::typographyText())
                                                               .id("iban_field")
                                                               .accessibilityIdentifier("iban_field"),
                                                           Text("Message").frame(FrameSpec{.height = 200}),
                                                       })})
                                        .frame(FrameSpec{.height = 120})
                                        .accessibilityIdentifier("scrolling_form"),
                                    "iban_field", *error, true, UnitPoint::top),
                    caption("Errors shown: " + std::to_string(*error), "scroll_log"),
                },
                sectionHeader("Scroll to element")),

            Section(
                {
                    AnyView(ExpandableContent(contentOpen.binding(), Text("Conditions"),
                                              Text("Interest is paid at the end of each quarter. " + unusualText)
                                                  .accessibilityIdentifier("content_more"))),
                    caption(std::string("Conditions: ") + (*contentOpen ? "open" : "closed"), "content_log"),
                    Button(*chevronOpen && *labelOpen ? "Close all" : "Open all",
                           [chevronOpen, labelOpen, plainOpen, all = *chevronOpen && *labelOpen] {
                               // The flag was captured as a value when body ran, so the three
                               // writes agree. Worked out again after the first write, a fully
                               // open page would close the first section, find the pair no longer
                               // open and leave the second one open. The third section has no say
                               // in the decision but follows it. At the start the three are
                               // closed, open and closed, so the flag is false and the first press
                               // opens them all.
                               chevronOpen.set(!all);
                               labelOpen.set(!all);
                               plainOpen.set(!all);
                           })
                        .accessibilityIdentifier("toggle_all"),
                },
                sectionHeader("Expandable content")),
            AnyView(ExpandableSection(Text("Positions"), caption("Valued at today's prices", "chevron_footer"),
                                      ExpandableSection::Indication::disclosureIndicator, chevronOpen.binding(),
                                      [] {
                                          // The rows are handed over as a function, which lets the
                                          // section ask for them when it needs them. Group turns
                                          // the two texts into the single view that the function
                                          // has to return.
                                          return Group({Text("Shares").accessibilityIdentifier("chevron_row"),
                                                        Text("Bonds")});
                                      }))
                .accessibilityIdentifier("section_chevron"),
            AnyView(ExpandableSection(Text("Accounts"), EmptyView(), ExpandableSection::Indication::showHideLabel,
                                      labelOpen.binding(),
                                      [] {
                                          return Group({Text("Private account").accessibilityIdentifier("label_row"),
                                                        Text("Savings account")});
                                      }))
                .accessibilityIdentifier("section_label"),
            AnyView(ExpandableSection(Text("Credit lines"), EmptyView(), ExpandableSection::Indication::none,
                                      plainOpen.binding(),
                                      [] { return Text("Mortgage").accessibilityIdentifier("plain_row"); }))
                .accessibilityIdentifier("section_plain"),

            Section(
                {
                    AnyView(ElasticGridView<SectionsGalleryChip>(galleryChips(5, ""))).accessibilityIdentifier("grid_short"),
                    AnyView(ElasticGridView<SectionsGalleryChip>(galleryChips(4, "Tuesday, ")))
                        .accessibilityIdentifier("grid_medium"),
                    AnyView(ElasticGridView<SectionsGalleryChip>(galleryChips(2, "The first working day of the month, ")))
                        .accessibilityIdentifier("grid_long"),
                    AnyView(ElasticGridView<SectionsGalleryChip>(galleryChips(14, ""))).accessibilityIdentifier("grid_capped"),
                    AnyView(ElasticGridView<SectionsGalleryChip>({})).accessibilityIdentifier("grid_empty"),
                    caption("Above: an empty grid", "grid_log"),
                },
                sectionHeader("Elastic grids")),
        };
        // The title is set on the list inside the stack, since a navigation stack takes its title
        // from its content.
        return NavigationStack(List(std::move(sections))
                                   .navigationTitle("Pickers and sections")
                                   .accessibilityIdentifier("sections_gallery"));
    }
};

} // namespace

namespace gallery {
// The page type stays in the unnamed namespace; the caller sees just the erased view. The page
// value is empty, so making it again loses nothing.
AnyView sectionsGalleryPage() {
    return SectionsPage{};
}
} // namespace gallery

} // namespace hvk
