/*
 * Builds a scrolling page of small samples for accessibility, buttons, colour scheme, safe area,
 * keyboards, context menu, durations and notifications, with three further screens presented over
 * it. body owns the state and copies its handles into the closures of buttons and screens. A
 * button sets a flag, the presentation modifier bound to that flag shows the screen, and the
 * screen's own button clears the same flag to close it. Two small views read the environment from
 * inside their own body, so they report the value that holds at their place in the tree and not
 * the page's. Captions and texts show the resulting state.
 */
#include "ScreenFacilitiesGallery.h"
#include "DemoCaption.h"

#include "VestrelCore/Design/ColorAssets.h"
#include "VestrelCore/UI/GeneralButton.h"
#include "foundation/DateComponentsFormatter.h"
#include "foundation/UUID.h"
#include "notifications/UNUserNotificationCenter.h"
#include "ui/Appearance.h"
#include "ui/Geometry.h"
#include "ui/Pasteboard.h"
#include "ui/Views.h"

#include <chrono>
#include <string>

namespace hvk::gallery {

namespace {

// The header trait lets a screen reader announce the text as a heading and jump from one to the
// next, which a larger font alone would not do.
AnyView heading(std::string text) {
    return Text(std::move(text)).font(Font::headline).accessibilityAddTraits(AccessibilityTraits::isHeader);
}

// A missing size class is kept apart from the two real ones. Whatever is not compact is reported
// as regular.
std::string sizeClassName(const std::optional<UserInterfaceSizeClass>& size) {
    if (!size)
        return "none";
    return *size == UserInterfaceSizeClass::compact ? "compact" : "regular";
}

/// Reads the size class where it stands.
struct SizeClassLine {
    std::string label;
    // The read has to happen in a view of its own, since an override set with environment()
    // reaches only the views below it. The page shows the line twice: plain, and with the class
    // overridden, where it reads "Forced: regular".
    AnyView body(ViewContext& cx) const {
        return Text(label + ": " + sizeClassName(cx.environment<HorizontalSizeClassKey>()));
    }
};

/// Reads the colour scheme where it stands.
struct SchemeLine {
    AnyView body(ViewContext& cx) const {
        // Read here and not passed in, so that the same view can stand on the page and inside the
        // dark screen and give each place's own answer. Whatever is not dark reads as "light".
        const bool dark = cx.environment<ColorSchemeKey>() == ColorScheme::dark;
        return Text(std::string("Scheme here: ") + (dark ? "dark" : "light"))
            .foregroundColor(ColorAssets::typographyText())
            .accessibilityIdentifier("fac_scheme_inside");
    }
};

// Posts one local notification whose title and body both tell the level, so a delivered one can be
// matched to the button that sent it.
void postNotification(UNNotificationInterruptionLevel level, std::string title) {
    UNNotificationRequest request;
    // A new identifier for each post: a request that reuses an identifier replaces the earlier
    // one, and repeated taps would then not add up.
    request.identifier = UUID::random().uuidString();
    request.content.title = std::move(title);
    request.content.body = std::string("Interruption level: ") + name(level);
    request.content.interruptionLevel = level;
    // Fires once, a tenth of a second after the tap, and does not repeat.
    request.trigger = UNTimeIntervalNotificationTrigger{std::chrono::milliseconds(100), false};
    // The request is moved away here, so nothing may read it afterwards.
    UNUserNotificationCenter::current()->add(std::move(request));
}

/// A screen that forces the dark scheme, as the scanner screens do, over a light device.
AnyView darkScreen(const State<bool>& shown) {
    // The scheme is set on the content that holds the SchemeLine, so the line should read "dark"
    // while the one on the page keeps the outer scheme. The background covers all edges, as
    // otherwise strips of another colour could show at the top and bottom.
    return NavigationStack(VStack({.alignment = HAlign::leading, .spacing = 12},
                                  {
                                      AnyView(SchemeLine{}),
                                      Text("Named colours follow it")
                                          .foregroundColor(ColorAssets::typographyText())
                                          .accessibilityIdentifier("fac_dark_text"),
                                      Button("Close", [shown] { shown.set(false); })
                                          .accessibilityIdentifier("fac_dark_close"),
                                      Spacer(),
                                  })
                               .padding()
                               .frame(FrameSpec{.maxWidth = infinity, .maxHeight = infinity})
                               .background(ColorAssets::backgroundDefault(), Edges::all)
                               .navigationTitle("Dark screen")
                               .preferredColorScheme(ColorScheme::dark)
                               .accessibilityIdentifier("fac_dark"));
}

/// A bar whose title is longer than the room between its two buttons.
AnyView longTitleScreen(const State<bool>& shown) {
    // Both bar buttons share this closure, so Cancel and Done do the same: they clear the flag
    // that presents the screen.
    auto close = [shown] { shown.set(false); };
    // The inline title mode is what puts the title on one line with the buttons. A large title
    // would stand below them and have the full width.
    return NavigationStack(
        Text("The title above is longer than its bar")
            .padding()
            .navigationTitle("Notification channels and their alert settings")
            .navigationBarTitleDisplayMode(TitleDisplayMode::inline_)
            .toolbar({ToolbarItemAt(ToolbarPlacement::leading,
                                    Button("Cancel", close).accessibilityIdentifier("fac_long_cancel")),
                      ToolbarItemAt(ToolbarPlacement::trailing, Button("Done", close))})
            .accessibilityIdentifier("fac_long_title"));
}

/// A full-screen cover that measures how far the status bar and the home indicator reach.
AnyView safeAreaCover(const State<bool>& shown) {
    // The insets are known only at layout, so the text is built inside the reader's closure. The
    // casts drop the fraction, so an inset of 47.8 would show as 47. The top padding of 120 moves
    // the text well below the area being measured, and only the background is extended to all
    // edges.
    return GeometryReader([shown](const GeometryProxy& g) {
               return VStack({.spacing = 24},
                             {
                                 Text("Safe area: top " + std::to_string(int(g.safeAreaInsets.top)) + ", bottom " +
                                      std::to_string(int(g.safeAreaInsets.bottom)))
                                     .accessibilityIdentifier("fac_safe_area"),
                                 Button("Close", [shown] { shown.set(false); }).accessibilityIdentifier("fac_safe_close"),
                             })
                   .padding(Edges::top, 120);
           })
        .frame(FrameSpec{.maxWidth = infinity, .maxHeight = infinity})
        .background(ColorAssets::backgroundSurface(), Edges::all);
}

} // namespace

AnyView ScreenFacilitiesGalleryPage::body(ViewContext& cx) const {
    // These are handles to stored state. The closures below capture copies of them, because they
    // run after body has returned and a reference to a local would dangle by then.
    auto& taps = cx.state<std::string>("none");
    auto& selected = cx.state<bool>(true);
    // Bound to the text field, so that typed text survives a rebuild of the page.
    auto& houseNumber = cx.state<std::string>("");
    auto& safeAreaShown = cx.state<bool>(false);
    // Holds what was read back from the pasteboard, and is empty until the first copy.
    auto& copied = cx.state<std::string>("");
    auto& darkShown = cx.state<bool>(false);
    auto& longTitleShown = cx.state<bool>(false);
    const std::string iban = "CH93 0076 2011 6238 5295 7";

    // Formats 3903 seconds further down, which is 1 hour, 5 minutes and 3 seconds (3600 + 300 +
    // 3), so hours, minutes and seconds all have a value to show.
    DateComponentsFormatter shortUnits;
    shortUnits.unitsStyle = DateComponentsFormatter::UnitsStyle::short_;

    // Returns a tap handler for the given word: tapped("share") gives a closure that stores
    // "share", and the caption then reads "Tapped: share". The word is captured by value, since
    // the closure is called long after this call.
    auto tapped = [taps](std::string what) { return [taps, what] { taps.set(what); }; };

    // The children are built from the state as it is now; a change shows once body runs again. The
    // selectable row merges its texts into one element and adds the selected trait only while the
    // flag is set. The savings block keeps its texts as separate elements inside a labelled
    // container. In the sorted pair, the second text has priority 1 against the default of 0, so
    // it is read before the text above it.
    std::vector<AnyView> content{
        Text("Accounts overview")
            .font(Font::title2)
            .accessibilityAddTraits(AccessibilityTraits::isHeader)
            .accessibilityIdentifier("fac_header"),
        HStack({Text("CHF account"), Spacer(), Text(*selected ? "selected" : "")})
            .onTapGesture([selected] { selected.set(!*selected); })
            .accessibilityElement(AccessibilityChildBehavior::combine)
            .accessibilityAddTraits(*selected
                                        ? AccessibilityTraits::isSelected | AccessibilityTraits::isButton
                                        : AccessibilityTraits::isButton)
            .accessibilityIdentifier("fac_selectable"),
        Text("Volume").accessibilityValue("3 of 5").accessibilityIdentifier("fac_value"),
        VStack({.alignment = HAlign::leading, .spacing = 4}, {Text("Savings"), Text("CHF 1,200.00")})
            .accessibilityElement(AccessibilityChildBehavior::contain)
            .accessibilityLabel("Savings account")
            .accessibilityIdentifier("fac_container"),
        VStack({.alignment = HAlign::leading, .spacing = 4},
               {
                   Text("Shown first, read second").accessibilityIdentifier("fac_sort_low"),
                   Text("Shown second, read first")
                       .accessibilitySortPriority(1)
                       .accessibilityIdentifier("fac_sort_high"),
               })
            .accessibilityIdentifier("fac_sorted"),

        heading("Icon buttons"),
        HStack({.spacing = 24},
               {
                   Button(tapped("close"), Image::system("xmark")).accessibilityIdentifier("fac_icon_close"),
                   Button(tapped("information"), Image::asset("Icons/Indicators/Information/Outlined-20"))
                       .accessibilityIdentifier("fac_icon_info"),
                   Button(tapped("share"), Label("Share IBAN", Image::system("square.and.arrow.up"))
                                               .labelStyle(LabelStyle::iconOnly))
                       .accessibilityIdentifier("fac_icon_share"),
               }),
        caption("Tapped: " + *taps, "fac_icon_log"),

        heading("Disabled buttons"),
        Button("Plain and disabled", [] {}).disabled().accessibilityIdentifier("fac_disabled_plain"),
        AnyView(GeneralButton::initWithTitle(ButtonScheme::primary, ButtonSize::medium(),
                                             "Primary and disabled", [] {}))
            .disabled()
            .accessibilityIdentifier("fac_disabled_primary"),
        AnyView(GeneralButton::initWithTitle(ButtonScheme::secondary, ButtonSize::medium(),
                                             "Secondary and disabled", [] {}))
            .disabled()
            .accessibilityIdentifier("fac_disabled_secondary"),

        heading("A screen in the dark scheme"),
        Text(std::string("Device appearance: ") +
             (CurrentAppearance::colorScheme() == ColorScheme::dark ? "dark" : "light"))
            .accessibilityIdentifier("fac_device_appearance"),
        AnyView(SchemeLine{}).accessibilityIdentifier("fac_scheme_outside"),
        Button("Open the dark screen", [darkShown] { darkShown.set(true); })
            .accessibilityIdentifier("fac_dark_open"),
        Button("Open a screen with a long title", [longTitleShown] { longTitleShown.set(true); })
            .accessibilityIdentifier("fac_long_title_open"),

        heading("Safe area"),
        Button("Measure on a full-screen cover", [safeAreaShown] { safeAreaShown.set(true); })
            .accessibilityIdentifier("fac_safe_open"),

        heading("Keyboards and size class"),
        TextField("House number", houseNumber.binding())
            .keyboardType(KeyboardType::numbersAndPunctuation)
            .accessibilityIdentifier("fac_house_number"),
        AnyView(SizeClassLine{"Size class"}).accessibilityIdentifier("fac_size_class"),
        AnyView(SizeClassLine{"Forced"})
            .environment<HorizontalSizeClassKey>(UserInterfaceSizeClass::regular)
            .accessibilityIdentifier("fac_size_class_forced"),

        heading("Context menu"),
        Text(iban)
            .contextMenu({Button("Copy",
                                 [iban, copied] {
                                     // The text is written and then read back, so the caption
                                     // proves what the pasteboard holds and not merely what was
                                     // sent to it.
                                     Pasteboard::general().setString(iban);
                                     // A pasteboard without a string gives "", which the caption
                                     // shows as "empty".
                                     copied.set(Pasteboard::general().string().value_or(""));
                                 })
                              .accessibilityIdentifier("fac_copy")})
            .accessibilityIdentifier("fac_iban"),
        caption("Pasteboard: " + (copied->empty() ? std::string("empty") : *copied), "fac_copy_log"),

        heading("Durations"),
        Text("Elapsed: " + shortUnits.string(3903).value_or("")).accessibilityIdentifier("fac_duration"),

        heading("Notifications"),
        HStack({.spacing = 12},
               {
                   Button("Passive",
                          [] { postNotification(UNNotificationInterruptionLevel::passive, "Passive"); })
                       .accessibilityIdentifier("fac_notify_passive"),
                   Button("Time sensitive",
                          [] {
                              // Goes through the same helper as its two neighbours, so the three
                              // notifications differ in nothing but level, wording and identifier.
                              postNotification(UNNotificationInterruptionLevel::timeSensitive,
                                               "Time sensitive");
                          })
                       .accessibilityIdentifier("fac_notify_time_sensitive"),
                   Button("Critical",
                          [] { postNotification(UNNotificationInterruptionLevel::critical, "Critical"); })
                       .accessibilityIdentifier("fac_notify_critical"),
               }),

        heading("Spaced rows"),
        List({Text("First row"), Text("Second row"), Text("Third row")})
            .listRowSpacing(16)
            .frame(FrameSpec{.height = 220.0})
            .accessibilityIdentifier("fac_spaced_list"),
    };

    // Each presented screen has its own flag, and the binding lets the presentation clear it too,
    // for example when the sheet is swiped away. The safe area has to be measured on a full-screen
    // cover, because a sheet does not reach up to the status bar. content is moved into the stack
    // and must not be used after this.
    return NavigationStack(
        ScrollView({VStack({.alignment = HAlign::leading, .spacing = 16}, std::move(content)).padding()})
            .navigationTitle("Screen facilities")
            .fullScreenCover(safeAreaShown.binding(),
                             [safeAreaShown] { return safeAreaCover(safeAreaShown); })
            .sheet(darkShown.binding(), [darkShown] { return darkScreen(darkShown); })
            .fullScreenCover(longTitleShown.binding(),
                             [longTitleShown] { return longTitleScreen(longTitleShown); })
            .accessibilityIdentifier("facilities_gallery"));
}

} // namespace hvk::gallery
