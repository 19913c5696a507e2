/*
 * Turns URLs of the host "gallery" into demonstration screens. A request first passes the host
 * check, then runs down a chain of tests on the path, and the first test that answers ends it.
 * Most tests compare the path with a fixed string; the others hand the URL to a helper that may
 * decline by returning an empty optional, and then the chain goes on. Because of this, the order
 * of the tests decides who gets a path that two of them would accept. The search joins the entries
 * of two pages, and the index screen draws on a demonstration model shared by the whole process.
 */
#include "GalleryModule.h"

#include "AccountDetailsGallery.h"
#include "AccountSliderGallery.h"
#include "AccountSubscreensGallery.h"
#include "AccountsGallery.h"
#include "ActivationCodeGallery.h"
#include "ActivationGallery.h"
#include "ActivationSetupGallery.h"
#include "CameraGallery.h"
#include "CardActionsGallery.h"
#include "CardLimitsGallery.h"
#include "CardSettingsGallery.h"
#include "CardsGallery.h"
#include "ChartsGallery.h"
#include "ContractsGallery.h"
#include "ControlsGallery.h"
#include "CreditsGallery.h"
#include "DemoApp.h"
#include "DocumentsGallery.h"
#include "FeedbackGallery.h"
#include "FileScannerGallery.h"
#include "FinanceGallery.h"
#include "FormattersGallery.h"
#include "GlobalMenuGallery.h"
#include "GlobalSearchGallery.h"
#include "HomeGallery.h"
#include "HtmlTextGallery.h"
#include "ListBenchGalleries.h"
#include "ListsGallery.h"
#include "LoginGallery.h"
#include "MailControlsGallery.h"
#include "MigrationGallery.h"
#include "NotificationsGallery.h"
#include "OneAppDemoGallery.h"
#include "PaymentPickersGallery.h"
#include "PaymentsBenchGallery.h"
#include "PickersGallery.h"
#include "Pillar3aGallery.h"
#include "PinGallery.h"
#include "QrScanGallery.h"
#include "RowsGallery.h"
#include "ScreenFacilitiesGallery.h"
#include "SdkPinGallery.h"
#include "SectionsGallery.h"
#include "ShortcutsGallery.h"
#include "SigningGallery.h"
#include "SigningScreenGallery.h"
#include "StrongAuthDeviceGallery.h"
#include "TabsGallery.h"
#include "TextInputGallery.h"
#include "TransactionDetailsGallery.h"
#include "TransactionFilterGallery.h"
#include "TransactionsBenchGallery.h"
#include "TransactionsListGallery.h"
#include "WebGallery.h"
#include "WebLoginGallery.h"
#include "WelcomeBackGallery.h"

#include "VestrelCore/Extensions/SearchFilter.h"
#include "ui/Views.h"

#include <string_view>

namespace hvk {

namespace {

// The host is optional, so it is tested before it is read, and a URL without a host counts as
// foreign. In "//gallery/tabs" the host is "gallery" and the path "/tabs".
bool isGalleryHost(const URL& url) {
    auto host = url.host();
    return host && *host == "gallery";
}

/// Where a test push message leads: it shows that the route was opened and with which payload.
struct PushTarget {
    // Tells only whether something came with the message; the content and its type are not looked
    // at.
    bool hasPayload = false;
    AnyView body() const {
        return VStack({.alignment = HAlign::center, .spacing = 12},
                      {
                          Text("Opened from a push message").font(Font::title2),
                          Text(hasPayload ? "with its payload" : "without a payload")
                              .foregroundColor(Color::secondary),
                      })
            .accessibilityIdentifier("gallery_push_target");
    }
};

} // namespace

// To add a page, put its test where no earlier one takes the path: a helper or the prefix test
// further up wins over an exact comparison below it. An empty result means that the gallery has no
// screen for the URL.
std::optional<ModularResponse> GalleryModule::response(const URL& url, const std::any& data) {
    // The tests below look at the path without the host, so this check has to stay first.
    // Otherwise "/login" or "/cards" on another host would open the gallery's screens.
    if (!isGalleryHost(url))
        return std::nullopt;
    const std::string path = url.path();
    // Both spellings of the index end here: "//gallery" gives an empty path and "//gallery/" gives
    // "/". The closure calls model() when it runs, so answering the route does not yet create the
    // model.
    if (path.empty() || path == "/")
        return ModularResponse::makeView([] { return AnyView(DemoHome{model()}); });
    if (path == "/feedback")
        return ModularResponse::makeView(gallery::FeedbackGalleryPage{});
    // This helper judges the URL itself and gets the payload too. Its response is handed on
    // unchanged, and an empty one lets the chain continue.
    if (auto cardActions = gallery::cardActionsGalleryResponse(url, data))
        return cardActions;
    if (path == "/camera")
        return ModularResponse::makeView(gallery::CameraGalleryPage{});
    if (path == "/camera-states")
        return ModularResponse::makeView(gallery::CameraStatesGalleryPage{});
    if (path == "/file-scanner")
        return ModularResponse::makeView(gallery::FileScannerGalleryPage{});
    if (path == "/notifications")
        return ModularResponse::makeView(gallery::NotificationsPage{});
    // The closure keeps its own copy of the URL, since the parameter is a reference that may be
    // gone when the view is built. The page needs the whole URL because its query can name a sheet
    // to show.
    if (path == "/documents")
        return ModularResponse::makeView([url] { return gallery::documentsGalleryPage(url); });
    // An empty std::any yields "without a payload"; any stored value, whatever its type, yields
    // "with its payload".
    if (path == "/push-target")
        return ModularResponse::makeView(PushTarget{data.has_value()});
    if (path == "/pickers")
        return ModularResponse::makeView([] { return gallery::pickersGalleryPage(); });
    if (path == "/sections")
        return ModularResponse::makeView([] { return gallery::sectionsGalleryPage(); });
    if (path == "/controls")
        return ModularResponse::makeView([] { return gallery::controlsGalleryPage(); });
    if (path == "/charts")
        return ModularResponse::makeView(gallery::ChartsGallery{});
    if (path == "/html-text")
        return ModularResponse::makeView(gallery::HtmlTextGallery{});
    // The path alone is not enough here: if the page helper declines the URL, control falls
    // through to the remaining tests instead of returning. The page is copied into the closure
    // because the optional lives only as long as this if statement.
    if (path == "/web")
        if (auto page = gallery::webGalleryPage(url))
            return ModularResponse::makeView([page = *page] { return page; });
    if (path == "/text-input")
        return ModularResponse::makeView(gallery::TextInputPage{});
    if (path == "/formatters")
        return ModularResponse::makeView(gallery::FormattersPage{});
    if (path == "/rows")
        return ModularResponse::makeView(gallery::RowsGalleryPage{});
    if (path == "/screen-facilities")
        return ModularResponse::makeView(gallery::ScreenFacilitiesGalleryPage{});
    if (path == "/pin")
        return ModularResponse::makeView(gallery::PinGalleryPage{});
    if (path == "/signing")
        return ModularResponse::makeView(gallery::SigningGalleryPage{});
    if (path == "/sdk-pin")
        return ModularResponse::makeView(gallery::SdkPinGalleryPage{});
    if (path == "/activation")
        return ModularResponse::makeView(gallery::ActivationGalleryPage{});
    if (path == "/cards")
        return ModularResponse::makeView(gallery::CardsGalleryPage{});
    if (path == "/finance")
        return ModularResponse::makeView(gallery::FinanceGalleryPage{});
    if (path == "/mail-controls")
        return ModularResponse::makeView(gallery::MailControlsGalleryPage{});
    if (path == "/welcome-back")
        return ModularResponse::makeView(gallery::WelcomeBackGalleryPage{});
    if (path == "/login")
        return ModularResponse::makeView(gallery::LoginGalleryPage{});
    // Takes just the exact path of the tab bar page; the screens behind its tabs are looked up
    // further down by tabsGalleryScreen, which therefore never sees "/tabs".
    if (path == "/tabs")
        return ModularResponse::makeView([] { return gallery::tabsGalleryPage(); });
    if (path == "/contracts")
        return ModularResponse::makeView(gallery::ContractsGalleryPage{});
    if (path == "/one-app")
        return ModularResponse::makeView(gallery::OneAppDemoGalleryPage{});
    if (path == "/web-login")
        return ModularResponse::makeView(gallery::WebLoginGalleryPage{});
    // Asked after the exact "/web-login" test, so the page itself is settled before the helper
    // looks for a screen that belongs to the URL and payload.
    if (auto screen = gallery::webLoginGalleryScreen(url, data))
        return ModularResponse::makeView([screen = *screen] { return screen; });
    if (path == "/strongauth-device")
        return ModularResponse::makeView(gallery::StrongAuthDeviceGalleryPage{});
    // With start position 0, rfind can match only at the beginning, which makes this a prefix
    // test: "/signing-screen" and "/signing-screen/x" pass, "/signing" does not. The helper's
    // answer is final even when it is empty, unlike that of the helpers called inside an if, so no
    // later test sees a path with this prefix.
    if (path.rfind("/signing-screen", 0) == 0)
        return gallery::signingScreenGalleryResponse(url, data);
    if (path == "/qr-scan")
        return ModularResponse::makeView(gallery::QrScanGalleryPage{});
    if (path == "/activation-terms")
        return ModularResponse::makeView([] { return gallery::activationTermsDocument(); });
    if (path == "/activation-setup")
        return ModularResponse::makeView(gallery::ActivationSetupGalleryPage{});
    // The lists page has no path comparison in this chain; its route depends on this helper
    // recognising the URL.
    if (auto lists = gallery::listsGalleryResponse(url, data))
        return lists;
    // The screen can be moved out of the optional because nothing reads it afterwards.
    if (auto screen = gallery::tabsGalleryScreen(url))
        return ModularResponse::makeView(std::move(*screen));
    if (path == "/activation-code")
        return ModularResponse::makeView(gallery::ActivationCodeGalleryPage{});
    if (path == "/migration")
        return ModularResponse::makeView(gallery::MigrationGalleryPage{});
    if (path == "/accounts")
        return ModularResponse::makeView(gallery::AccountsGalleryPage{});
    if (path == "/pillar3a")
        return ModularResponse::makeView(gallery::Pillar3aGalleryPage{});
    if (path == "/credits")
        return ModularResponse::makeView(gallery::CreditsGalleryPage{});
    if (path == "/account-details")
        return ModularResponse::makeView(gallery::AccountDetailsGalleryPage{});
    if (path == "/payment-pickers")
        return ModularResponse::makeView(gallery::PaymentPickersGalleryPage{});
    if (path == "/card-settings")
        return ModularResponse::makeView(gallery::CardSettingsGalleryPage{});
    if (path == "/account-subscreens")
        return ModularResponse::makeView(gallery::AccountSubscreensGalleryPage{});
    if (path == "/transaction-details")
        return ModularResponse::makeView(gallery::TransactionDetailsGalleryPage{});
    if (path == "/card-limits")
        return ModularResponse::makeView(gallery::CardLimitsGalleryPage{});
    if (path == "/transactions-list")
        return ModularResponse::makeView(gallery::TransactionsListGalleryPage{});
    if (path == "/transaction-filter")
        return ModularResponse::makeView(gallery::TransactionFilterGalleryPage{});
    // The three benchmark helpers from here on are asked in turn with the whole URL. One that
    // returns nothing passes the request to the next, so a new benchmark page needs no path test
    // here if its helper knows the route.
    if (auto page = gallery::transactionsBenchPage(url))
        return ModularResponse::makeView(*page);
    if (auto page = gallery::paymentsBenchPage(url))
        return ModularResponse::makeView(*page);
    if (auto page = gallery::listBenchPage(url))
        return ModularResponse::makeView(*page);
    if (path == "/account-slider")
        return ModularResponse::makeView(gallery::AccountSliderGalleryPage{});
    if (path == "/home")
        return ModularResponse::makeView(gallery::HomeGalleryPage{});
    // Reached for paths other than "/home". The helper returns a finished response, so it is not
    // wrapped in makeView again; the shortcuts pair below works the same way.
    if (auto answer = gallery::homeGalleryResponse(url))
        return answer;
    if (path == "/shortcuts")
        return ModularResponse::makeView(gallery::ShortcutsGalleryPage{});
    if (auto answer = gallery::shortcutsGalleryResponse(url))
        return answer;
    if (path == "/global-search")
        return ModularResponse::makeView(gallery::GlobalSearchGalleryPage{});
    if (auto screen = gallery::globalMenuGalleryScreen(url))
        return ModularResponse::makeView(std::move(*screen));
    // The host was right but no test answered. canHandle still says yes to such a URL, so a caller
    // has to cope with an empty response after a positive check.
    return std::nullopt;
}

SearchPublisher GalleryModule::search(std::string_view text,
                                      const std::optional<SearchModel::Result::Context>& context) {
    // This is a local copy, so adding the shortcuts does not change what the tabs page works with.
    auto entries = gallery::tabsGalleryEntries();
    const auto shortcuts = gallery::shortcutsGalleryEntries();
    // The shortcuts go behind the tab entries: with three tabs and two shortcuts, filterResults
    // gets five entries, tabs first. Text and context are applied there, not here.
    entries.insert(entries.end(), shortcuts.begin(), shortcuts.end());
    return filterResults(text, context, entries);
}

// Judges by host alone and ignores both path and payload. It shares its test with response(), so
// the two cannot disagree about which host belongs to the gallery.
bool GalleryModule::canHandle(const URL& url, const std::any&) {
    return isGalleryHost(url);
}

const std::shared_ptr<DemoModel>& GalleryModule::model() {
    // A function-local static is built once, on the first call, even if several threads arrive
    // together. Returning a reference to it is fine because it lives until the process ends, and
    // callers that copy the pointer share the same model.
    static const std::shared_ptr<DemoModel> shared = std::make_shared<DemoModel>();
    return shared;
}

} // namespace hvk
