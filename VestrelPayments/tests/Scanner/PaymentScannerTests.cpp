// The payment scanner goes on only with a QR bill the app supports: a plain QR code, a bill
// marked as not supported and an empty result keep it where it is.
#include "VestrelPayments/Scanner/PaymentScannerView.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace hvk {
namespace {

ScannedPayslip bill(bool supported) {
    ScannedPayslip payslip;
    payslip.isSupported = supported;
    payslip.type = ScannedPayslip::PayslipType::qrBill;
    payslip.code = "SPC\n0200\n1";
    payslip.accountNumber = "CH4431999123000889012";
    return payslip;
}

TEST(PaymentScanner, OnlyASupportedBillMovesOn) {
    struct Case {
        const char* what;
        std::optional<Scannable> scanned;
        bool movesOn;
    };
    const std::vector<Case> cases{
        {"a supported bill", Scannable(bill(true)), true},
        {"a bill that is not supported", Scannable(bill(false)), false},
        {"a plain QR code, even one marked supported", Scannable(ScannedQRCode{true, "https://example.ch"}),
         false},
        {"no result", std::nullopt, false},
    };
    for (const auto& c : cases) {
        const auto next = PaymentScannerView::billToPay(c.scanned);
        EXPECT_EQ(next.has_value(), c.movesOn) << c.what;
        if (next)
            EXPECT_EQ(next->accountNumber, "CH4431999123000889012")
                << c.what << ": the bill itself is handed on";
    }
}

} // namespace
} // namespace hvk
