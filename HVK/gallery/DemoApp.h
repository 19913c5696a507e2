#pragma once
// The demonstration screens of the test build's gallery: a list of accounts
// with a pushed detail, a sheet over a sheet, an alert, an IBAN field, a toggle, a counter and
// the device's surfaces. Nothing here is banking logic.
#include "foundation/Decimal.h"
#include "reactive/Published.h"
#include "ui/View.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace hvk {

class BrowserHost;

struct DemoAccount {
    std::string id;
    std::string name;
    std::string iban;
    Decimal balance;
};

/// Twelve accounts with fixed demo balances.
std::vector<DemoAccount> demoAccounts();
/// "CHF 12'345.60", "CHF -80.05": two decimals, grouped with apostrophes.
std::string formattedAmount(const Decimal& amount);

/// What the device reported, shown on the demonstration screens. Use from the main queue.
class DemoModel : public ObservableObject {
public:
    Published<std::string> deviceEvent{this, "No device events yet."};
    Published<std::string> surfaceResult{this, "Nothing asked yet."};
    Published<int> cameraFrames{this, 0};
    /// The device's surfaces; none in tests.
    BrowserHost* device = nullptr;

    /// Routes the device panel's events into `deviceEvent`.
    void listen(BrowserHost& host);
};

/// The demonstration home screen, for a navigation stack that its presenter provides.
struct DemoHome {
    std::shared_ptr<DemoModel> model;
    AnyView body() const;
};

/// A navigation stack over the demonstration home screen.
struct DemoApp {
    std::shared_ptr<DemoModel> model;
    AnyView body() const;
};

} // namespace hvk
