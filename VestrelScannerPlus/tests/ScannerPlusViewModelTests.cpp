// The pairing screen's rules on virtual time: what each scan does in each phase, which banner
// every answer sets, when scanning resumes, what the store holds, and a pairing brought by a
// route that waits for the user's word.
#include "ScannerPlusFakes.h"
#include "VestrelScannerPlus/ScannerPlusViewModel.h"
#include "dispatch/TestScheduler.h"
#include "foundation/Base64.h"
#include "json/DecodingError.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace hvk {
namespace {

using namespace scannerplustest;
using namespace std::chrono_literals;
using Model = ScannerPlusViewModel;
using State = Model::State;
using Banner = Model::BannerType;
using PairingState = ScannerPlusVerifyResponse::ScannerPlusPairingState;

// The CR LF pairs are part of the data: the sending test compares the Base64 of exactly these
// bytes, so changed line ends in the sent text would show there.
const std::string billText = "SPC\r\n0200\r\n1\r\nCH4431999123000889012\r\nS\r\nRobert Schneider AG";

// Passing nullopt gives a supported QR code that carries no text, which the model must refuse
// rather than read.
Scannable code(std::optional<std::string> text) {
    return Scannable(ScannedQRCode{.isSupported = true, .code = std::move(text)});
}

// The defaults make a bill the model accepts while paired. Each parameter spoils one condition on
// its own: the type, or the presence of the text.
Scannable bill(ScannedPayslip::PayslipType type = ScannedPayslip::PayslipType::qrBill,
               std::optional<std::string> text = billText) {
    ScannedPayslip payslip;
    payslip.isSupported = true;
    payslip.type = type;
    payslip.code = std::move(text);
    return Scannable(payslip);
}

// The clock, the client and the store are shared by the test and the models it makes. Tests that
// loop over cases put in a new client for each, before making the model, because the model takes
// the pointers as they are at that moment. The store is kept across the cases, so its content has
// to be set where a case depends on it.
struct PairingModel : ::testing::Test {
    std::shared_ptr<TestScheduler> clock = std::make_shared<TestScheduler>();
    std::shared_ptr<FakeScannerPlusApi> api = std::make_shared<FakeScannerPlusApi>();
    std::shared_ptr<ScannerPlusInMemoryStorage> storage = std::make_shared<ScannerPlusInMemoryStorage>();

    /// A model as the screen has it once its first turn has passed.
    std::shared_ptr<Model> make(State state) {
        auto model = std::make_shared<Model>(std::move(state), Model::Dependencies{storage, api, clock});
        // Without a duration, advance runs what is due now and leaves the time where it is. The
        // exact counts below, such as 1499 ms plus 1 ms, rely on that, since each scan also
        // advances once.
        clock->advance();
        return model;
    }
    // The store and the state get the same identifier, as after a finished pairing. Calling it
    // again in a loop also puts back what an earlier case may have removed.
    std::shared_ptr<Model> paired() {
        storage->setSessionUUID(sessionText);
        return make(State::paired(sessionText));
    }
    // Stands for one report of the camera. The model reacts to the assignment of scannedObject,
    // and the turn afterwards lets that reaction finish before the test looks.
    void scan(Model& model, const Scannable& scanned) {
        model.scannedObject = scanned;
        clock->advance();
    }
    void appear(Model& model) {
        model.handleAppear();
        clock->advance();
    }
};

// The code may stand anywhere in the text, but its form is strict: lower-case hexadecimal digits
// and full length. The client and the state get the whole scanned text, so for the first row the
// identifier is the complete web address and not only the part from "finIbv4" on.
TEST_F(PairingModel, WhilePairingOnlyATextHoldingAPairingCodeIsApproved) {
    struct Case {
        const char* what;
        Scannable scanned;
        bool approved;
    };
    const std::vector<Case> cases{
        {"a code inside a longer text", code(sessionText), true},
        {"the code alone", code(otherSessionText), true},
        {"upper-case hexadecimal digits", code("finIbv4::0F1E2D3C-4B5A-6978-8796-A5B4C3D2E1F0"), false},
        {"one character short", code("finIbv4::0f1e2d3c-4b5a-6978-8796-a5b4c3d2e1f"), false},
        {"a plain code without text", code(std::nullopt), false},
        {"a QR bill", bill(), false},
    };
    for (const auto& c : cases) {
        api = std::make_shared<FakeScannerPlusApi>();
        auto model = make(State::pairing());
        scan(*model, c.scanned);
        if (c.approved) {
            const auto& text = *c.scanned.code();
            EXPECT_EQ(api->approved, std::vector<std::string>{text}) << c.what << ": the whole text";
            EXPECT_EQ(model->state.value(), State::paired(text)) << c.what;
            EXPECT_FALSE(model->isScanning) << c.what;
            // The approval is never answered in this test, so loading stays on; the state is
            // already paired while the request is open.
            EXPECT_TRUE(model->isLoading.value()) << c.what;
        } else {
            EXPECT_EQ(api->callCount(), 0u) << c.what;
            EXPECT_EQ(model->bannerType.value(), Banner::wrongQrCodeScannedError) << c.what;
            EXPECT_EQ(model->state.value(), State::pairing()) << c.what;
            EXPECT_TRUE(model->isScanning) << c.what << ": a rejected code does not pause";
        }
    }
}

// The state turns paired when the request is sent, but the store is written only when the answer
// arrives. A screen opened anew before the answer would therefore not find this pairing.
TEST_F(PairingModel, AnApprovedPairingIsStoredOnlyOnceTheBackEndAgreed) {
    auto model = make(State::pairing());
    scan(*model, code(sessionText));
    EXPECT_FALSE(storage->sessionUUID()) << "nothing stored before the approval";
    api->approvals.answer(Void{});
    clock->advance();
    EXPECT_EQ(storage->sessionUUID(), sessionText);
    EXPECT_EQ(model->bannerType.value(), Banner::successfulPairing);
    EXPECT_FALSE(model->isLoading.value());
    // Scanning comes back 1.5 seconds after the answer, not before.
    clock->advance(1499ms);
    // At 1499 ms the pause still holds, so this bill is not sent although the state is already
    // paired. One millisecond later the same bill goes through.
    scan(*model, bill());
    EXPECT_TRUE(api->submitted.empty());
    clock->advance(1ms);
    scan(*model, bill());
    ASSERT_EQ(api->submitted.size(), 1u);
}

// A failed approval takes back what the scan had set: the state returns to pairing and the store
// is emptied. Scanning still resumes after the same 1.5 seconds as after a success, so the user
// can try another code.
TEST_F(PairingModel, AFailedApprovalEndsThePairingWithItsBanner) {
    struct Case {
        const char* what;
        Error error;
        Banner banner;
    };
    const std::vector<Case> cases{
        {"status 400", statusError(400), Banner::wrongQrCodeScannedError},
        {"status 500", statusError(500), Banner::generalError},
        {"no connection", urlError(URLError::Code::notConnectedToInternet), Banner::offlineError},
        {"another URL error", urlError(URLError::Code::timedOut), Banner::generalError},
    };
    for (const auto& c : cases) {
        api = std::make_shared<FakeScannerPlusApi>();
        storage->setSessionUUID(otherSessionText);
        auto model = make(State::pairing());
        EXPECT_FALSE(storage->sessionUUID()) << "pairing anew empties the store";
        // Making the model has just emptied the store, so it is filled again here. Otherwise the
        // later check for an empty store would pass even if the failure cleared nothing.
        storage->setSessionUUID(otherSessionText);
        scan(*model, code(sessionText));
        api->approvals.fail(c.error);
        clock->advance();
        EXPECT_EQ(model->bannerType.value(), c.banner) << c.what;
        EXPECT_EQ(model->state.value(), State::pairing()) << c.what;
        EXPECT_FALSE(storage->sessionUUID()) << c.what;
        EXPECT_FALSE(model->isScanning) << c.what;
        clock->advance(1500ms);
        EXPECT_TRUE(model->isScanning) << c.what;
    }
}

// A bill is sent only if its type is qrBill and it has a text; a valid pairing code is refused
// too, since the screen is already paired. A refusal sets the banner without pausing, which is why
// the good bill can follow at once.
TEST_F(PairingModel, WhilePairedEveryQrBillIsSentAndAnythingElseRefused) {
    auto model = paired();
    scan(*model, code(otherSessionText));
    EXPECT_EQ(model->bannerType.value(), Banner::invalidQrBillScannedError) << "a pairing code while paired";
    scan(*model, bill(ScannedPayslip::PayslipType::invalid));
    EXPECT_EQ(model->bannerType.value(), Banner::invalidQrBillScannedError);
    // The refusal before left the same banner standing. Clearing it makes the next check prove
    // that this scan set it.
    model->bannerType = std::nullopt;
    scan(*model, bill(ScannedPayslip::PayslipType::qrBill, std::nullopt));
    EXPECT_EQ(model->bannerType.value(), Banner::invalidQrBillScannedError) << "a bill without its text";
    EXPECT_TRUE(api->submitted.empty());
    EXPECT_TRUE(model->isScanning);

    scan(*model, bill());
    ASSERT_EQ(api->submitted.size(), 1u);
    // The bill goes out as Base64 of its raw text, and with it the identifier from the paired
    // state, so the back end can tell which session it belongs to.
    EXPECT_EQ(api->submitted[0].first, base64Encoded(std::string_view(billText)));
    EXPECT_EQ(api->submitted[0].second, sessionText);
    EXPECT_FALSE(model->isScanning);
    // Scanning is paused from the sending on, so a camera that reports the bill repeatedly does
    // not send it twice.
    scan(*model, bill());
    EXPECT_EQ(api->submitted.size(), 1u) << "the same bill again while it is sent";
}

// Equal bills are not filtered out for good: only the pause holds them back. The clock starts at
// the answer, so fourteen reports end at 1400 ms with one submission, and the report at 1500 ms
// makes the second.
TEST_F(PairingModel, ABillKeptInViewIsSentAgainOneAndAHalfSecondsAfterEachSuccess) {
    auto model = paired();
    scan(*model, bill());
    api->submissions.answer(Void{});
    clock->advance();
    EXPECT_EQ(model->bannerType.value(), Banner::successfulSubmittingData);
    // The camera keeps reporting the bill in view.
    for (int report = 0; report < 14; ++report) {
        clock->advance(100ms);
        scan(*model, bill());
    }
    EXPECT_EQ(api->submitted.size(), 1u) << "nothing within the 1.5 seconds";
    clock->advance(100ms);
    scan(*model, bill());
    EXPECT_EQ(api->submitted.size(), 2u);
}

// Status 502 is the one failure here that leaves scanning off, because sending more bills to a
// gone session cannot succeed. Other statuses, URL errors and errors of neither kind end the pause
// as a success does. The state stays paired in every case, so the user decides about pairing anew.
TEST_F(PairingModel, EachFailedSendingSetsItsBannerAndOnlyAGoneSessionKeepsScanningPaused) {
    struct Case {
        const char* what;
        Error error;
        Banner banner;
        bool resumes;
    };
    const std::vector<Case> cases{
        {"status 504", statusError(504), Banner::timeoutError, true},
        {"status 502", statusError(502), Banner::inactiveSession, false},
        {"status 400", statusError(400), Banner::invalidQrBillScannedError, true},
        {"status 500", statusError(500), Banner::generalError, true},
        {"no connection", urlError(URLError::Code::notConnectedToInternet), Banner::offlineError, true},
        {"another URL error", urlError(URLError::Code::cannotConnectToHost), Banner::generalError, true},
        {"an error of its own",
         Error(DecodingError(DecodingError::Kind::dataCorrupted, "Answer", "", "broken")),
         Banner::generalError, true},
    };
    for (const auto& c : cases) {
        api = std::make_shared<FakeScannerPlusApi>();
        auto model = paired();
        scan(*model, bill());
        api->submissions.fail(c.error);
        clock->advance();
        EXPECT_EQ(model->bannerType.value(), c.banner) << c.what;
        EXPECT_EQ(model->state.value(), State::paired(sessionText)) << c.what;
        // Ten seconds are far beyond the 1.5-second pause, so a scanner still off here is held by
        // the gone session and not by the timer.
        clock->advance(10s);
        EXPECT_EQ(model->isScanning, c.resumes) << c.what;
    }
}

// After the 502 no resume is pending, even ten seconds later. Only resetPairing starts the wait,
// and its 1.5 seconds count from that call, not from the failure.
TEST_F(PairingModel, AGoneSessionScansAgainOnlyAfterTheUserPairsAgain) {
    auto model = paired();
    scan(*model, bill());
    api->submissions.fail(statusError(502));
    clock->advance(10s);
    model->resetPairing();
    EXPECT_FALSE(model->bannerType.value());
    EXPECT_EQ(model->state.value(), State::pairing());
    EXPECT_FALSE(storage->sessionUUID());
    clock->advance(1499ms);
    EXPECT_FALSE(model->isScanning);
    clock->advance(1ms);
    EXPECT_TRUE(model->isScanning);
    scan(*model, code(otherSessionText));
    EXPECT_EQ(api->approved, std::vector<std::string>{otherSessionText});
}

// An answer other than OK and an error from the back end or from decoding all count as a gone
// session, so even status 500 gives inactiveSession here, while it gives generalError when a bill
// is sent. URL errors say nothing about the session, so they set a banner but leave scanning on.
TEST_F(PairingModel, APairedScreenChecksTheSessionOnEveryAppearance) {
    struct Case {
        const char* what;
        std::optional<PairingState> answer;
        std::optional<Error> error;
        std::optional<Banner> banner;
        bool scanning;
    };
    const std::vector<Case> cases{
        {"OK", PairingState::ok, std::nullopt, std::nullopt, true},
        {"NOK", PairingState::nok, std::nullopt, Banner::inactiveSession, false},
        {"NO_SESSION", PairingState::noSession, std::nullopt, Banner::inactiveSession, false},
        {"status 500", std::nullopt, statusError(500), Banner::inactiveSession, false},
        {"an undecodable answer", std::nullopt,
         Error(DecodingError(DecodingError::Kind::dataCorrupted, "ScannerPlusVerifyResponse", "pairingState",
                             "LOST")),
         Banner::inactiveSession, false},
        {"no connection", std::nullopt, urlError(URLError::Code::notConnectedToInternet),
         Banner::offlineError, true},
        {"another URL error", std::nullopt, urlError(URLError::Code::timedOut), Banner::generalError, true},
    };
    for (const auto& c : cases) {
        api = std::make_shared<FakeScannerPlusApi>();
        auto model = paired();
        appear(*model);
        ASSERT_EQ(api->verified, std::vector<std::string>{sessionText}) << c.what;
        // Each row fills either the answer or the error, never both and never neither; the else
        // branch reads the error without a check.
        if (c.answer)
            api->verifications.answer(ScannerPlusVerifyResponse{*c.answer});
        else
            api->verifications.fail(*c.error);
        clock->advance();
        EXPECT_EQ(model->bannerType.value(), c.banner) << c.what;
        EXPECT_EQ(model->isScanning, c.scanning) << c.what;
        EXPECT_EQ(storage->sessionUUID(), sessionText)
            << c.what << ": the pairing stays until the user resets it";
        // The check is repeated even where scanning is now paused, so a session reported as
        // inactive is asked about again.
        model->verifyPairedSession();
        clock->advance();
        EXPECT_EQ(api->verified.size(), 2u) << c.what << ": back in the foreground, checked again";
    }
}

TEST_F(PairingModel, AnAppearanceInTheScreensFirstTurnChecksAlsoBeforeALogin) {
    // No one is logged in here: the loaders first take that state, which drops a load begun in
    // the same turn.
    storage->setSessionUUID(sessionText);
    // The model is built here without make, because make lets the first turn pass. handleAppear
    // then falls into the same turn as the construction, and exactly one request must come out:
    // not lost and not doubled.
    auto model =
        std::make_shared<Model>(State::paired(sessionText), Model::Dependencies{storage, api, clock});
    model->handleAppear();
    clock->advance();
    ASSERT_EQ(api->verified.size(), 1u);
    api->verifications.answer(ScannerPlusVerifyResponse{PairingState::noSession});
    clock->advance();
    EXPECT_EQ(model->bannerType.value(), Banner::inactiveSession);
}

// Without an identifier there is nothing to verify and nothing to ask the user, so neither an
// appearance nor the return to the foreground may reach the client.
TEST_F(PairingModel, APairingScreenChecksNothing) {
    auto model = make(State::pairing());
    appear(*model);
    model->verifyPairedSession();
    clock->advance();
    EXPECT_EQ(api->callCount(), 0u);
    EXPECT_FALSE(model->pairingToConfirm.value());
}

// A plain pairing state empties the store at once, but one with a route's identifier leaves it
// alone, since the user may still refuse. After the confirmation the way is the same as for a
// scanned code: state first, store after the answer.
TEST_F(PairingModel, ARoutesPairingWaitsForTheUserAndIsStoredOnlyAfterItsApproval) {
    storage->setSessionUUID(otherSessionText);
    auto model = make(State::pairing(sessionText));
    EXPECT_EQ(storage->sessionUUID(), otherSessionText) << "an unconfirmed identifier is not stored";
    appear(*model);
    EXPECT_EQ(model->pairingToConfirm.value(), sessionText);
    EXPECT_EQ(api->callCount(), 0u) << "nothing is sent before the user agrees";
    // This is a well-formed code that would be approved at any other time; it is ignored only
    // because the question is open.
    scan(*model, code("finIbv4::99999999-9999-9999-9999-999999999999"));
    EXPECT_EQ(api->callCount(), 0u) << "the camera pairs with nothing while the question is open";

    model->confirmPairing();
    clock->advance();
    EXPECT_FALSE(model->pairingToConfirm.value());
    EXPECT_EQ(api->approved, std::vector<std::string>{sessionText});
    EXPECT_EQ(model->state.value(), State::paired(sessionText));
    EXPECT_EQ(storage->sessionUUID(), otherSessionText) << "still the earlier pairing until the answer";
    api->approvals.answer(Void{});
    clock->advance();
    EXPECT_EQ(storage->sessionUUID(), sessionText);
}

// Refusing falls back to what the store holds: with an earlier identifier the screen becomes
// paired with it and verifies it, without one it becomes a plain pairing screen.
TEST_F(PairingModel, ARefusedRoutePairingSendsNothingAndKeepsTheEarlierOne) {
    struct Case {
        const char* what;
        std::optional<std::string> earlier;
        State after;
    };
    const std::vector<Case> cases{
        {"paired before", otherSessionText, State::paired(otherSessionText)},
        {"nothing paired before", std::nullopt, State::pairing()},
    };
    for (const auto& c : cases) {
        api = std::make_shared<FakeScannerPlusApi>();
        storage->setSessionUUID(c.earlier);
        auto model = make(State::pairing(sessionText));
        appear(*model);
        model->declinePairing();
        clock->advance(10s);
        EXPECT_FALSE(model->pairingToConfirm.value()) << c.what;
        EXPECT_TRUE(api->approved.empty()) << c.what;
        EXPECT_TRUE(api->submitted.empty()) << c.what;
        EXPECT_EQ(model->state.value(), c.after) << c.what;
        EXPECT_EQ(storage->sessionUUID(), c.earlier) << c.what;
        // The earlier pairing is checked again as on an appearance.
        EXPECT_EQ(api->verified.size(), c.earlier ? 1u : 0u) << c.what;
        // A late confirmation after the refusal must find no identifier, or the refused pairing
        // would be sent after all.
        model->confirmPairing();
        clock->advance();
        EXPECT_TRUE(api->approved.empty()) << c.what << ": nothing left to confirm";
    }
}

// The route's identifier has to pass the same form check as a scanned text. It is checked before
// the user is asked, so no question appears for something that could not be paired.
TEST_F(PairingModel, ARouteIdentifierThatIsNoPairingCodeIsRefusedWithoutAQuestion) {
    auto model = make(State::pairing("not-a-code"));
    appear(*model);
    EXPECT_FALSE(model->pairingToConfirm.value());
    EXPECT_EQ(model->bannerType.value(), Banner::wrongQrCodeScannedError);
    EXPECT_EQ(api->callCount(), 0u);
}

// Both the scan and its outcome equal the earlier ones. If equal scans were dropped as duplicates,
// a dismissed banner would never come back for the same wrong code.
TEST_F(PairingModel, ABannerDismissedComesBackWithTheNextEqualOutcome) {
    auto model = make(State::pairing());
    scan(*model, code("nothing"));
    EXPECT_EQ(model->bannerType.value(), Banner::wrongQrCodeScannedError);
    model->bannerType = std::nullopt;
    scan(*model, code("nothing"));
    EXPECT_EQ(model->bannerType.value(), Banner::wrongQrCodeScannedError);
}

TEST_F(PairingModel, AGoneModelDropsItsAnswersAndResumes) {
    auto model = make(State::pairing());
    scan(*model, code(sessionText));
    // The reference stays valid after the model is gone, because the fixture holds the client too.
    auto& approvals = api->approvals;
    // Releases the test's only reference to the model while its request is open. The answer then
    // comes too late, and the five seconds also cover any resume timer of 1.5 seconds.
    model.reset();
    approvals.answer(Void{});
    clock->advance(5s);
    EXPECT_FALSE(storage->sessionUUID()) << "an answer after the screen closed stores nothing";
}

// Only the step from logged in to not authenticated clears the store; a repeated notAuthenticated
// does not. No queue is run here, so the clearing has to happen within send itself.
TEST(ScannerPlusStorage, ALoggedInSessionsEndForgetsThePairing) {
    ScannerPlusInMemoryStorage storage;
    CurrentValueSubject<AuthState, Never> states(AuthState(AuthState::notAuthenticated{}));
    storage.clearAtEndOfSession(AnyPublisher<AuthState, Never>(states));
    storage.setSessionUUID(sessionText);
    states.send(AuthState(AuthState::notAuthenticated{}));
    EXPECT_EQ(storage.sessionUUID(), sessionText) << "paired before any login: no session ended";
    states.send(AuthState(AuthState::loggedIn{true}));
    EXPECT_EQ(storage.sessionUUID(), sessionText) << "a login keeps it";
    states.send(AuthState(AuthState::notAuthenticated{}));
    EXPECT_FALSE(storage.sessionUUID()) << "the logout forgets it";
}

} // namespace
} // namespace hvk
