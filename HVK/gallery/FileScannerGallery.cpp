#include "FileScannerGallery.h"

#include "VestrelCore/App/NavigationModel.h"
#include "VestrelCore/Design/AssetImages.h"
#include "VestrelCore/Design/ColorAssets.h"
#include "VestrelCore/Design/Typography.h"
#include "VestrelCore/Scanner/FileScannerView.h"
#include "VestrelCore/Scanner/QRWizardNotAvailableView.h"
#include "VestrelCore/UI/TileButton.h"
#include "VestrelCore/UI/ToDoItemView.h"
#include "ui/Views.h"

#include <string>
#include <vector>

namespace hvk::gallery {

namespace {

ToDoItem galleryToDo(std::string title, std::optional<std::string> description) {
    return ToDoItem{.icon = "Icons/Docs/Scanner/Outlined-30",
                    .title = std::move(title),
                    .description = std::move(description),
                    .action = *URL::parse("//gallery/push-target")};
}

} // namespace

AnyView FileScannerGalleryPage::body(ViewContext& cx) const {
    auto taps = cx.state<std::string>("No tile tapped");
    const auto tile = [taps](std::optional<std::string> label, TileButtonStyle style, bool withImage,
                             std::optional<URL> iconUrl = std::nullopt) {
        const std::string name = label.value_or("(no label)");
        return AnyView(TileButton(withImage ? std::optional(assetImage("Icons/Docs/Scanner/Outlined-30")) : std::nullopt,
                                  std::move(iconUrl), std::move(label), std::nullopt, ColorAssets::typographyText(),
                                  style, ColorAssets::backgroundElement(), Typography::bodyMediumS(),
                                  [taps, name] { taps.set("Tapped: " + name); }));
    };
    const auto todoTaps = cx.state<int>(0);
    std::vector<AnyView> rows{
        Text(taps.get()).accessibilityIdentifier("tiles_log"),
        HStack({tile("Scan bill", TileButtonStyle::regular, true), tile("Add shortcut", TileButtonStyle::dashed, true)})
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
        ToDoItemView(galleryToDo("Confirm your address", "We need your new address since you moved."), false,
                     [todoTaps] { todoTaps.set(todoTaps.get() + 1); }),
        ToDoItemView(galleryToDo("Read the new terms", std::nullopt), true, [todoTaps] { todoTaps.set(todoTaps.get() + 1); }),
        ToDoItemView(galleryToDo("A to-do as a card cell", "Spacing 12, radius 12"), true, nullptr).toDoCellStyle(12, 12),
        Text("When the QR wizard is not offered").font(Font::headline),
        QRWizardNotAvailableView{},
    };
    return ScrollView({VStack({.alignment = HAlign::leading, .spacing = 12}, std::move(rows)).padding()})
        .navigationTitle("File scanner")
        .accessibilityIdentifier("gallery_file_scanner");
}

AnyView fileScannerScanPage(const URL& url) {
    std::string path;
    for (const auto& item : URLComponents(url).queryItems().value_or(std::vector<URLQueryItem>{}))
        if (item.name == "file" && item.value)
            path = *item.value;
    auto file = URL::parse("file://" + path);
    if (path.empty() || !file)
        return Text("No file given").accessibilityIdentifier("file_scanner_no_file");
    return NavigationStack(AnyView(FileScannerView(*file)));
}

std::optional<AnyView> fileScannerRouteTarget(const URL& url, const std::any& data) {
    const auto route = url.absoluteString();
    if (route == FileScannerView::invalidFileURL)
        return VStack({Text("The file holds no QR bill").font(Font::headline)}).accessibilityIdentifier("route_invalid_file");
    if (route != FileScannerView::paymentsQRFileURL)
        return std::nullopt;
    std::vector<AnyView> lines{Text("Payment entry for the scanned bill").font(Font::headline)};
    if (const auto* scanned = std::any_cast<Scannable>(&data))
        if (const auto* bill = scanned->payslip()) {
            lines.push_back(Text("Account: " + bill->accountNumber).accessibilityIdentifier("route_bill_account"));
            lines.push_back(Text("Currency: " + bill->currency).accessibilityIdentifier("route_bill_currency"));
            lines.push_back(Text("Amount: " + (bill->amount ? bill->amount->description() : std::string("none")))
                                .accessibilityIdentifier("route_bill_amount"));
        }
    return VStack({.alignment = HAlign::leading, .spacing = 8}, std::move(lines)).padding().accessibilityIdentifier("route_payment_entry");
}

} // namespace hvk::gallery
