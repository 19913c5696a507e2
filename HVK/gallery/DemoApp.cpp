/*
 * Builds the demo's home list over a fixed set of sample accounts and drives the device's surfaces
 * from it. DemoApp puts a navigation stack around DemoHome, which shows HomeScreen; from there the
 * user pushes details and galleries, opens a sheet over a sheet, or answers an alert. Answers that
 * concern one screen stay in the view context's state, while what the device reports goes through
 * the shared DemoModel, which HomeScreen observes. The model's device has to be set, as listen()
 * does, before the device rows can act; without it they report that no device is connected.
 */
#include "DemoApp.h"
#include "DemoCaption.h"
#include "DemoCounter.h"

#include "BrowserChecks.h"
#include "GestureGallery.h"
#include "DrawingGallery.h"
#include "ContainersGallery.h"
#include "IbanField.h"
#include "UpdateBench.h"
#include "foundation/NumberFormatter.h"
#include "reactive/Published.h"
#include "shell/BrowserHost.h"
#include "ui/Views.h"

namespace hvk {

// Ids follow the position in the table: the first row becomes "account-1" and the seventh, "Car",
// becomes "account-7". HomeScreen uses them as accessibility identifiers, so a row inserted in the
// middle renames every row after it.
std::vector<DemoAccount> demoAccounts() {
    struct Row {
        const char* name;
        const char* iban;
        const char* balance;
    };
    static const Row rows[] = {
        {"Private account", "CH9300762011623852957", "12345.60"},
        {"Savings account", "CH5604835012345678009", "48210.05"},
        {"Household", "CH1809000000250097798", "2130.40"},
        {"Holidays", "CH4431999123000889012", "3999.95"},
        {"Rent reserve", "CH3908704016075473007", "6400.00"},
        {"Tax savings", "CH2100762011623852951", "15000.00"},
        {"Car", "CH8300762011623852952", "-80.05"},
        {"Emergency fund", "CH6500762011623852953", "10000.00"},
        {"Youth account Mia", "CH4700762011623852954", "812.30"},
        {"Youth account Leo", "CH2900762011623852955", "1204.75"},
        {"Euro account", "CH1100762011623852956", "730.10"},
        {"Pillar 3a", "CH7500762011623852958", "56789.00"},
    };
    std::vector<DemoAccount> accounts;
    // The parse result is dereferenced directly, which relies on the balances being fixed texts
    // that Decimal::parse accepts, such as "-80.05". Keep new rows in that form, without grouping
    // marks.
    for (std::size_t i = 0; i < std::size(rows); ++i)
        accounts.push_back({"account-" + std::to_string(i + 1), rows[i].name, rows[i].iban,
                            *Decimal::parse(rows[i].balance)});
    return accounts;
}

std::string formattedAmount(const Decimal& amount) {
    NumberFormatter formatter;
    formatter.locale = Locale("de_CH"); // the demo shows Swiss amounts whatever the machine's locale
    formatter.numberStyle = NumberFormatter::Style::decimal;
    formatter.minimumFractionDigits = 2;
    formatter.maximumFractionDigits = 2;
    // Rounding shows only with more than two decimals: 2.345 becomes "CHF 2.35", while 730.1 is
    // merely filled up to "CHF 730.10".
    formatter.roundingMode = NumberFormatter::RoundingMode::halfUp;
    formatter.usesGroupingSeparator = true;
    formatter.groupingSeparator = "'";
    formatter.decimalSeparator = ".";
    formatter.minusSign = "-";
    return "CHF " + formatter.string(amount);
}

// Keeps a plain pointer to the host and gives it handlers that capture this. The host therefore
// has to stay alive while the model uses it, and the model while the host can still call the
// handlers. All five handlers overwrite the same deviceEvent, so the caption shows the latest
// event, not a history.
void DemoModel::listen(BrowserHost& host) {
    device = &host;
    host.onLifecycle([this](LifecycleState state) {
        // Indexed by the numeric value of the enum, so the order must match LifecycleState's own,
        // counted from zero. A state added there needs a name here, or the lookup reads past the
        // array.
        static const char* names[] = {"active", "inactive", "background"};
        deviceEvent = std::string("App state: ") + names[static_cast<int>(state)];
    });
    host.onNetwork([this](bool online) { deviceEvent = online ? "Network: online" : "Network: offline"; });
    // The payload is ignored: the caption tells that a message came, not what it said.
    host.onPush([this](const JSONValue&) { deviceEvent = "A push message arrived."; });
    host.onBiometry([this](const BiometrySettings& settings) {
        deviceEvent =
            "Biometry: " + settings.biometryType + (settings.enrolled ? ", enrolled" : ", not enrolled");
    });
    host.onNotificationTap([this](const std::string& id) { deviceEvent = "Notification tapped: " + id; });
}

namespace {

// Holds its own copy of the account, so the pushed detail does not depend on the list row that
// opened it.
struct AccountDetail {
    DemoAccount account;
    AnyView body() const {
        return VStack({.alignment = HAlign::leading, .spacing = 12},
                      {
                          Text(account.name).font(Font::title2).accessibilityIdentifier("detail_name"),
                          Text(groupedInFours(account.iban))
                              .font(Font::callout)
                              .foregroundColor(Color::secondary),
                          Text(formattedAmount(account.balance))
                              .font(Font::largeTitle)
                              .accessibilityIdentifier("detail_balance"),
                          Spacer(),
                      })
            .padding(16)
            .navigationTitle(account.name);
    }
};

struct TransferForm {
    AnyView body(ViewContext& cx) const {
        auto& iban = cx.state<std::string>("");
        auto& notify = cx.state<bool>(false);
        // Counts the characters without the spaces, given text in groups of four with one space
        // between them. "CH93 0076 2011 6238 5295 7" has 26 characters, of which (26 - 1) / 5 = 5
        // are spaces, which leaves 21. Empty text is handled apart because size() is unsigned, and
        // 0 - 1 would wrap round to a huge number.
        const auto length = iban->size() - (iban->empty() ? 0 : (iban->size() - 1) / 5);
        return List({
                        Section(
                            "Recipient",
                            {
                                TextField("IBAN", iban.binding(), {.onEdit = ibanEdit})
                                    .accessibilityIdentifier("iban_field"),
                                caption(std::to_string(length) + " of at most 34 characters", "iban_length"),
                            }),
                        Section("Options",
                                {
                                    Toggle("Notify me when it arrives", notify.binding())
                                        .accessibilityIdentifier("notify_toggle"),
                                    caption(*notify ? "You will be notified." : "No notification.",
                                            "notify_state"),
                                }),
                    })
            .navigationTitle("Transfer");
    }
};

// Closes itself by clearing the flag it was presented with: FirstSheet passes its own `second` in
// as `shown`.
struct SecondSheet {
    State<bool> shown;
    AnyView body() const {
        // A local copy for the button to capture. A lambda cannot capture a member by name, and
        // capturing this would tie the action to a view struct that may be gone by the time of the
        // tap.
        auto shown = this->shown;
        return VStack({.spacing = 16},
                      {
                          Text("Second sheet").font(Font::title2),
                          Text("It lies over the first one."),
                          Button("Close second sheet", [shown] { shown.set(false); })
                              .accessibilityIdentifier("close_second_sheet"),
                      })
            .padding(24);
    }
};

// Works on state that HomeScreen owns, so the flags and the count outlive this sheet. Closing the
// second sheet is counted in the callback given to sheet(), not in the close button, which only
// clears the flag.
struct FirstSheet {
    State<bool> shown, second;
    State<int> secondClosed;
    AnyView body() const {
        auto shown = this->shown;
        auto second = this->second;
        auto secondClosed = this->secondClosed;
        return VStack({.spacing = 16},
                      {
                          Text("First sheet").font(Font::title2),
                          Button("Open second sheet", [second] { second.set(true); })
                              .accessibilityIdentifier("open_second_sheet"),
                          Button("Close", [shown] { shown.set(false); })
                              .accessibilityIdentifier("close_first_sheet"),
                      })
            .padding(24)
            .sheet(
                second.binding(), [second] { return AnyView(SecondSheet{second}); },
                [secondClosed] { secondClosed.set(*secondClosed + 1); });
    }
};

// Gives "once" for 1 and the number otherwise, so 0 reads "0 times" and 2 reads "2 times".
std::string times(int n) {
    return n == 1 ? "once" : std::to_string(n) + " times";
}

// Runs `use` with the device, or says there is none (in tests).
void withDevice(const std::shared_ptr<DemoModel>& model, const std::function<void(BrowserHost&)>& use) {
    // `use` runs before this function returns, which is why callers may pass lambdas that capture
    // by reference. Callbacks handed on to the device run later and have to capture by value.
    if (model->device)
        use(*model->device);
    else
        model->surfaceResult = "No device is connected.";
}

// Reads the model without observing it: HomeScreen does that and builds this section again on a
// change. The website and statement rows hand over to the device and leave surfaceResult as it
// was; the other rows write their outcome there.
AnyView deviceSection(const std::shared_ptr<DemoModel>& model) {
    // Makes a prompt handler that appends the number of the pressed button to a fixed text. With
    // "Camera prompt: button " and button 1, the caption reads "Camera prompt: button 1".
    auto result = [model](std::string text) {
        return [model, text](std::size_t button) { model->surfaceResult = text + std::to_string(button); };
    };
    // The toggle keeps no flag of its own: it asks the device whether the camera is on, and
    // without a device it reads as off. Switching therefore cannot leave the toggle and the camera
    // in disagreement through a stale copy.
    auto camera = Binding<bool>([model] { return model->device && model->device->isCameraOn(); },
                                [model](bool on) {
                                    withDevice(model, [&](BrowserHost& device) {
                                        if (!on) {
                                            device.stopCamera();
                                            model->surfaceResult = "Camera off.";
                                            return;
                                        }
                                        // Reset before the start, so that a frame delivered
                                        // straight away is counted and not wiped out again.
                                        model->cameraFrames = 0;
                                        // Only the number of frames matters here, not their
                                        // content. The callback holds the shared pointer, so the
                                        // model lives as long as the device keeps the callback.
                                        device.startCamera([model](const CameraFrame&) {
                                            model->cameraFrames = model->cameraFrames.get() + 1;
                                        });
                                        model->surfaceResult = "Camera on.";
                                    });
                                });
    return Section(
        "Device",
        {
            Button("Ask for camera access",
                   [model, result] {
                       withDevice(model, [&](BrowserHost& device) {
                           // The answer is only reported. "Allow" does not start the camera, which
                           // has its own toggle below.
                           device.presentPrompt({.kind = "alert",
                                                 .title = "\"HVK\" Would Like to Access the Camera",
                                                 .message = "To scan payment slips.",
                                                 .buttons = {"Don't Allow", "Allow"}},
                                                result("Camera prompt: button "));
                       });
                   }),
            Button("Confirm with Face ID",
                   [model, result] {
                       withDevice(model, [&](BrowserHost& device) {
                           // All three buttons lead to the same handler, so only the number in the
                           // caption tells an approval from a failure or a cancel.
                           device.presentPrompt({.kind = "biometric",
                                                 .title = "Face ID",
                                                 .message = "Confirm the demo payment.",
                                                 .buttons = {"Approve", "Fail", "Cancel"}},
                                                result("Biometric prompt: button "));
                       });
                   }),
            Button("Open the bank's website",
                   [model] {
                       withDevice(model,
                                  [](BrowserHost& device) { device.openURL("https://www.example.com/"); });
                   }),
            Button("Share a statement",
                   [model] {
                       withDevice(model, [](BrowserHost& device) {
                           device.share("statement.txt", "text/plain",
                                        dataFromString("Demo statement\nPrivate account: CHF 12'345.60\n"));
                       });
                   }),
            Button("Pick a file",
                   [model] {
                       withDevice(model, [&](BrowserHost& device) {
                           device.pickFile("image/*,application/pdf", [model](FilePickResult picked) {
                               // Without a file the result carries a reason, which is shown
                               // instead. With one, the caption gives its name and size, as in
                               // "Picked slip.pdf (1200 bytes)".
                               model->surfaceResult =
                                   picked.file ? "Picked " + picked.file->name + " (" +
                                                     std::to_string(picked.file->contents.size()) + " bytes)"
                                               : "No file: " + picked.reason;
                           });
                       });
                   }),
            Toggle("Camera", camera),
            caption(model->cameraFrames.get() ? std::to_string(model->cameraFrames.get()) + " camera frames"
                                              : "No camera frames.",
                    "camera_frames"),
            caption(model->surfaceResult.get(), "surface_result"),
            caption(model->deviceEvent.get(), "device_event"),
        });
}

struct HomeScreen {
    std::shared_ptr<DemoModel> model;
    AnyView body(ViewContext& cx) const {
        // Ties this view to the model. Without it, the captions of the device section would keep
        // their old text when an event or an answer arrives.
        cx.observedObject(model);
        auto& sheet = cx.state<bool>(false);
        // The second sheet's flag and both counts are kept here, not in FirstSheet, so that the
        // log line below can still show them after the sheets have closed.
        auto& second = cx.state<bool>(false);
        auto& firstClosed = cx.state<int>(0);
        auto& secondClosed = cx.state<int>(0);
        auto& alert = cx.state<bool>(false);
        auto& alertAnswer = cx.state<std::string>("not shown yet");
        // Built once, on the first build of the screen, and shared by later ones, since the rows
        // never change.
        static const auto accounts = demoAccounts();

        // Each link copies its account into the closure, so opening the detail needs no reference
        // to the row. A negative balance, such as that of "Car" with -80.05, is drawn in red.
        auto rows = ForEach(accounts, [](const DemoAccount& account) {
            return NavigationLink(
                HStack({
                           VStack({.alignment = HAlign::leading, .spacing = 2},
                                  {
                                      Text(account.name),
                                      Text(groupedInFours(account.iban))
                                          .font(Font::footnote)
                                          .foregroundColor(Color::secondary),
                                  }),
                           Spacer(),
                           Text(formattedAmount(account.balance))
                               .foregroundColor(account.balance.isNegative() ? Color::red : Color::primary)
                               .fixedSize(),
                       })
                    .accessibilityIdentifier(account.id),
                [account] { return AnyView(AccountDetail{account}); });
        });
        // After the first sheet was opened and closed without the second, this reads "First sheet
        // closed once, second sheet closed 0 times."
        auto sheetLog = "First sheet closed " + times(*firstClosed) + ", second sheet closed " +
                        times(*secondClosed) + ".";
        return List({
                        Section("Accounts", {rows}),
                        Section("Try it",
                                {
                                    NavigationLink(Text("Counter").accessibilityIdentifier("open_counter"),
                                                   [] { return AnyView(DemoCounterScreen{}); }),
                                    NavigationLink(Text("Transfer form").accessibilityIdentifier("open_form"),
                                                   [] { return AnyView(TransferForm{}); }),
                                    NavigationLink(Text("Updates in 500 rows").accessibilityIdentifier("open_bench_500"),
                                                   [] { return AnyView(UpdateBenchScreen{500}); }),
                                    NavigationLink(
                                        Text("Updates in 2,000 rows").accessibilityIdentifier("open_bench_2000"),
                                        [] { return AnyView(UpdateBenchScreen{2000}); }),
                                    browserCheckLinks(),
                                    NavigationLink(Text("Gestures and geometry").accessibilityIdentifier("open_gestures"),
                                                   [] { return gestureGallery(); }),
                                    NavigationLink(Text("Drawing gallery").accessibilityIdentifier("open_gallery"),
                                                   [] { return AnyView(DrawingGallery{}); }),
                                    NavigationLink(Text("Containers").accessibilityIdentifier("open_containers"),
                                                   [] { return containersGallery(); }),
                                    Button("Show a sheet", [sheet] { sheet.set(true); })
                                        .accessibilityIdentifier("show_sheet"),
                                    caption(sheetLog, "sheet_log"),
                                    Button("Show an alert", [alert] { alert.set(true); })
                                        .accessibilityIdentifier("show_alert"),
                                    caption("Alert: " + *alertAnswer, "alert_log"),
                                }),
                        deviceSection(model),
                    })
            .navigationTitle("HVK demo")
            .sheet(
                sheet.binding(),
                [sheet, second, secondClosed] {
                    // Filled by position: shown, second, secondClosed. The first two have the same
                    // type, so swapping them would still compile but make each button act on the
                    // wrong sheet.
                    return AnyView(FirstSheet{sheet, second, secondClosed});
                },
                [firstClosed] { firstClosed.set(*firstClosed + 1); })
            .alert("Transfer sent", alert.binding(),
                   {AlertButton{"Undo", ButtonRole::cancel, [alertAnswer] { alertAnswer.set("undone"); }},
                    AlertButton{"OK", ButtonRole::none, [alertAnswer] { alertAnswer.set("confirmed"); }}},
                   "CHF 120.00 to Anna Muster.");
    }
};

} // namespace

AnyView DemoHome::body() const {
    return AnyView(HomeScreen{model}).accessibilityIdentifier("gallery_home");
}

// For presenters without a navigation stack. One that already has a stack takes DemoHome instead,
// so that two stacks do not nest.
AnyView DemoApp::body() const {
    return NavigationStack(DemoHome{model});
}

} // namespace hvk
