/*
 * Lists tiles, to-do rows and the QR wizard notice on one scrolling page, with two text lines that
 * report taps. Tiles write their name to one state and to-do rows raise a counter in another, so a
 * tap can be checked by reading the page. A toggle at the top switches the shared AppCore between
 * logged in and logged out, which affects everything that reads that object, not just this page.
 */
#include "FileScannerGallery.h"

#include "VestrelCore/App/AppCore.h"
#include "VestrelCore/App/NavigationModel.h"
#include "VestrelCore/Design/AssetImages.h"
#include "VestrelCore/Design/ColorAssets.h"
#include "VestrelCore/Design/Typography.h"
#include "VestrelCore/Scanner/QRWizardNotAvailableView.h"
#include "VestrelCore/UI/TileButton.h"
#include "VestrelCore/UI/ToDoItemView.h"
#include "foundation/URL.h"
#include "ui/Views.h"

#include <string>
#include <vector>

namespace hvk::gallery {

namespace {

// Icon and link are the same for all samples; only title and description vary. The parse result is
// used without a check, which holds because the address is a fixed text.
ToDoItem galleryToDo(std::string title, std::optional<std::string> description) {
    return ToDoItem{.icon = "Icons/Docs/Scanner/Outlined-30",
                    .title = std::move(title),
                    .description = std::move(description),
                    .action = *URL::parse("//gallery/push-target")};
}

} // namespace

AnyView FileScannerGalleryPage::body(ViewContext& cx) const {
    // Observed rather than just fetched, as the session toggle reads its value from this object.
    auto& core = cx.observedObject(AppCore::sharedPointer());
    auto taps = cx.state<std::string>("No tile tapped");
    // Makes one tile whose tap writes its name to the log line. Image and remote address are
    // separate options, so a tile can have one of them or neither, as the long-titled one does.
    const auto tile = [taps](std::optional<std::string> label, TileButtonStyle style, bool withImage,
                             std::optional<URL> iconUrl = std::nullopt) {
        // Copied before the label is moved into the tile, because the tap closure needs it
        // afterwards. A tile without a label logs "Tapped: (no label)".
        const std::string name = label.value_or("(no label)");
        return AnyView(
            TileButton(withImage ? std::optional(assetImage("Icons/Docs/Scanner/Outlined-30")) : std::nullopt,
                       std::move(iconUrl), std::move(label), std::nullopt, ColorAssets::typographyText(),
                       style, ColorAssets::backgroundSurface(), Typography::bodyMediumS(),
                       [taps, name] { taps.set("Tapped: " + name); }));
    };
    const auto todoTaps = cx.state<int>(0);
    // The login screens are not part of this build: the switch stands for a completed login.
    auto session = Binding<bool>([&core] { return core.isLoggedIn(); },
                                 [](const bool& on) {
                                     // Logging in sets the state directly, while logging out goes
                                     // through setNotAuthenticated.
                                     auto& shared = AppCore::shared();
                                     if (on)
                                         shared.authenticationState = AuthState::loggedIn{true};
                                     else
                                         shared.setNotAuthenticated(std::nullopt);
                                 });
    // The remote icon's host ends in .invalid, a name reserved never to resolve, so that load
    // fails on any network.
    std::vector<AnyView> rows{
        Toggle("Demonstration session (logged in)", session).accessibilityIdentifier("demo_session"),
        Text(taps.get()).accessibilityIdentifier("tiles_log"),
        HStack({tile("Scan bill", TileButtonStyle::regular, true),
                tile("Add shortcut", TileButtonStyle::dashed, true)})
            .accessibilityIdentifier("tiles_pair"),
        HStack({tile(std::nullopt, TileButtonStyle::regular, true),
                tile("Remote icon that cannot load", TileButtonStyle::regular, false,
                     URL::parse("https://icons.invalid/none.png"))})
            .accessibilityIdentifier("tiles_edge"),
        HStack({tile("Zahlungsauftragserfassung mit einem sehr langen Titel über drei Zeilen",
                     TileButtonStyle::regular, false),
                AnyView(tile("Disabled tile", TileButtonStyle::regular, true)).disabled(true)})
            .accessibilityIdentifier("tiles_disabled"),
        Text("To-do taps: " + std::to_string(todoTaps.get())).accessibilityIdentifier("todo_log"),
        VStack({.spacing = 0},
               {ToDoItemView(galleryToDo("Confirm your address", "We need your new address since you moved."),
                             false, [todoTaps] { todoTaps.set(todoTaps.get() + 1); }),
                ToDoItemView(galleryToDo("Read the new terms", std::nullopt), true,
                             [todoTaps] { todoTaps.set(todoTaps.get() + 1); })})
            .accessibilityIdentifier("todo_rows"),
        AnyView(ToDoItemView(galleryToDo("A to-do as a card cell", "Spacing 12, radius 12"), true, nullptr)
                    .toDoCellStyle(12, 12))
            .accessibilityIdentifier("todo_cell"),
        Text("When the QR wizard is not offered").font(Font::headline),
        AnyView(QRWizardNotAvailableView{}).accessibilityIdentifier("qr_wizard_not_available"),
    };
    return ScrollView({VStack({.alignment = HAlign::leading, .spacing = 12}, std::move(rows)).padding()})
        .navigationTitle("File scanner")
        .accessibilityIdentifier("gallery_file_scanner");
}

} // namespace hvk::gallery
