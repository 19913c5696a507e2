#pragma once
// The routes of the test build's gallery (host "gallery"): the demonstration screens that the
// end-to-end tests and benchmarks drive, and the pages that exercise the shell.
namespace hvk::gallery {

/// The index of the demonstration screens.
inline constexpr const char* indexRoute = "//gallery";
/// A tab bar of test entries.
inline constexpr const char* tabsRoute = "//gallery/tabs";
/// Schedules the local notifications of the payments flow.
inline constexpr const char* notificationsRoute = "//gallery/notifications";
/// The payment currency picker with the indicative rate, and the recipient's country picker.
inline constexpr const char* paymentPickersRoute = "//gallery/payment-pickers";
/// The input controls: option, date and account pickers, toggle, back and cancel buttons.
inline constexpr const char* pickersRoute = "//gallery/pickers";
/// Every feedback view in its states, and a data screen behind the network fallback.
inline constexpr const char* feedbackRoute = "//gallery/feedback";
/// The web screen in its states; with "?url=&allow=" a guarded page of a loopback site.
inline constexpr const char* webRoute = "//gallery/web";
/// The amount fields, the form text field and the transforming text fields.
inline constexpr const char* textInputRoute = "//gallery/text-input";
/// The document viewer, the PDF sheet ("?sheet=<url>") and the share sheets.
inline constexpr const char* documentsRoute = "//gallery/documents";
/// The screen a test push message links to.
inline constexpr const char* pushTargetRoute = "//gallery/push-target";
/// HTML fragments as text, the HTML string view and hyphenated labels.
inline constexpr const char* htmlTextRoute = "//gallery/html-text";
/// Formatted input with the caret kept, the secure field, search bar, clear button and keyboard.
inline constexpr const char* formattersRoute = "//gallery/formatters";
/// The form pickers, reloading toggles, scrolling to an element, expandable sections and grids.
inline constexpr const char* sectionsRoute = "//gallery/sections";
/// The general button, bar items, conditional views, paddings, cards and bar looks.
inline constexpr const char* controlsRoute = "//gallery/controls";
/// The list building blocks: cells, error cells, icons, indexed rows, the list editor.
inline constexpr const char* listsRoute = "//gallery/lists";
/// Amounts, account and card rows, the left-to-spend card, the application link, remote icons.
inline constexpr const char* financeRoute = "//gallery/finance";
/// The card limit slider and rows, card images in every state, the card action tiles by mode.
inline constexpr const char* cardsRoute = "//gallery/cards";

/// The camera scanner view and overlay on the device's camera: access, missing camera, torch, finds.
inline constexpr const char* cameraRoute = "//gallery/camera";
/// The scanner overlay with and without help button, and the help screen.
inline constexpr const char* cameraStatesRoute = "//gallery/camera-states";

/// The chart component with its data, odd data and states.
inline constexpr const char* chartsRoute = "//gallery/charts";
/// Action tiles, to-do rows and the screen shown when the QR wizard is not offered.
inline constexpr const char* fileScannerRoute = "//gallery/file-scanner";
/// List rows, finance items, detail cells, disclosure groups, tinted picture, spinner, privacy.
inline constexpr const char* rowsRoute = "//gallery/rows";
/// What the reader is told, icon and disabled buttons, a forced dark part, the safe area, the
/// keyboard for numbers, size class, context menu, spaced rows, durations, notification levels.
inline constexpr const char* screenFacilitiesRoute = "//gallery/screen-facilities";
/// The contract switcher over sample contracts, with or without other contracts.
inline constexpr const char* contractsRoute = "//gallery/contracts";
/// The welcome-back screen, the lock notices and the activation steps of the app PIN and biometrics.
inline constexpr const char* welcomeBackRoute = "//gallery/welcome-back";
/// The PIN keypad and dots, the new-PIN set-up, the login's PIN entry and the forgotten PIN.
inline constexpr const char* pinRoute = "//gallery/pin";
/// The slide-to-confirm bar, the signing detail rows and the signing outcome notices.
inline constexpr const char* signingRoute = "//gallery/signing";
/// The SDK PIN entry over an enrolled simulated SDK: the unlock, the attempts alerts, the hard lock.
inline constexpr const char* sdkPinRoute = "//gallery/sdk-pin";
/// The activation outcome screens, the not-activated screen and the one-app error pages.
inline constexpr const char* activationRoute = "//gallery/activation";

/// The login screens in their states: welcome, the login run, its error screens, the session end.
inline constexpr const char* loginRoute = "//gallery/login";
/// The app's own SDK enrolled on the device's simulated service, and the biometrics setting.
inline constexpr const char* oneAppDemoRoute = "//gallery/one-app";

/// The web-login confirmation and the offline signing screen over a simulated SDK and service.
inline constexpr const char* webLoginRoute = "//gallery/web-login";

/// A second simulated device that enrols at the app's strong-authentication service.
inline constexpr const char* strongAuthDeviceRoute = "//gallery/strongauth-device";
/// The transaction signing screen over a simulated SDK: payment, login, short-lived and in-app sessions.
inline constexpr const char* signingScreenRoute = "//gallery/signing-screen";

/// The QR scan for signing over an enrolled simulated SDK, with a login session's code to scan.
inline constexpr const char* qrScanRoute = "//gallery/qr-scan";
/// The terms document of the activation gallery's terms screen.
inline constexpr const char* activationTermsDocumentRoute = "//gallery/activation-terms";
/// The activation by short code and SMS code over a demonstration client, with the screens around it.
inline constexpr const char* activationCodeRoute = "//gallery/activation-code";
/// The activation's PIN, biometrics, success, camera access, QR confirmation and phone number steps.
inline constexpr const char* activationSetupRoute = "//gallery/activation-setup";
/// The migration screens, the CrontoSign activation and the terms step over fakes.
inline constexpr const char* migrationRoute = "//gallery/migration";
/// The financial overview over the app's accounts client, and its rows and card sections.
inline constexpr const char* accountsRoute = "//gallery/accounts";
/// The pillar 3a section of the demo bank with its limits partly paid, reached, overpaid or failed.
inline constexpr const char* pillar3aRoute = "//gallery/pillar3a";
/// The account details of the demo bank's accounts, basic or advanced overview.
inline constexpr const char* accountDetailsRoute = "//gallery/account-details";
/// The scheduled bookings, additional details, category picker and time deposit screens over a fixed client.
inline constexpr const char* accountSubscreensRoute = "//gallery/account-subscreens";
/// The details of demo transactions of each kind, the instant payment with its information sheet.
inline constexpr const char* transactionDetailsRoute = "//gallery/transaction-details";
/// The limit overview of demo cards, and the limit changes from it.
inline constexpr const char* cardLimitsRoute = "//gallery/card-limits";
/// The transactions list over a fixed client: many pages, an index that gets ready, no connection, empty.
inline constexpr const char* transactionsListRoute = "//gallery/transactions-list";
/// The transaction filter screen and its pills over a transactions list model of the offline client.
inline constexpr const char* transactionFilterRoute = "//gallery/transaction-filter";
/// The transactions list of one account with 1,000 transactions, for the browser benchmark.
inline constexpr const char* transactionsBenchRoute = "//gallery/transactions-bench";
/// The pending payments screen with 1,000 payments, for the browser benchmark.
inline constexpr const char* paymentsBenchRoute = "//gallery/payments-bench";
/// The cards list with 1,000 cards, for the browser benchmark.
inline constexpr const char* cardsBenchRoute = "//gallery/cards-bench";
/// The documents list with 1,000 documents, for the browser benchmark.
inline constexpr const char* documentsBenchRoute = "//gallery/documents-bench";
/// The stock-exchange orders with 1,000 orders, for the browser benchmark.
inline constexpr const char* ordersBenchRoute = "//gallery/orders-bench";
/// The account slider of the demo contract over the offline demo bank, with its editor.
inline constexpr const char* accountSliderRoute = "//gallery/account-slider";
/// The home screen with maintenance notices, a contract banner, to-dos of every rank and bad ones.
inline constexpr const char* homeRoute = "//gallery/home";
/// The shortcut strip over gallery entries (pages, a finance-manager entry, no icon) and its editor.
inline constexpr const char* shortcutsRoute = "//gallery/shortcuts";
/// The global search over the shared app core: demo accounts and transactions, fixed results of every type.
inline constexpr const char* globalSearchRoute = "//gallery/global-search";
/// The global menu logged in and out, the contact sheet and the contact screens of the dashboard.
inline constexpr const char* globalMenuRoute = "//gallery/global-menu";

} // namespace hvk::gallery
