// The personal details' loads: which loads construction and each showing start, the overlay while
// any of them runs, each section's data and error (also for failures that are no API error), the
// retries, the contract's switch, the hand-over to the correction of an announced address and the
// address text.
#include "ChangeAddress/ChangeAddressTestSupport.h"
#include "VestrelMdm/PersonalDetails/PersonalDetailsViewModel.h"
#include "net/URLError.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace hvk {
namespace {

using formtest::formApiError;
using formtest::FormBackend;

// Fills every part that the address text needs, so a test can clear one part and know that it
// alone made the difference. The start date stays absent unless given.
PostalAddress detailsAddress(std::string id, std::optional<Date> validFrom = std::nullopt) {
    PostalAddress address{.id = std::move(id), .addressType = "DOMICILE"};
    address.name = "Anna Muster";
    address.street = "Main Street";
    address.streetNumber = "5";
    address.zipCode = "1000";
    address.city = "Town";
    address.country = Country{"CH", "Country"};
    address.validFrom = validFrom;
    return address;
}

// The switch has three states: on, off, and absent when the contract says nothing about it. The
// tests use all three.
ContractResponse detailsContract(std::optional<bool> mdm) {
    ContractResponse contract;
    contract.profileParameters.mdmFuncAvailable = mdm;
    return contract;
}

// Wraps a URLError instead of an API error, so error handling that recognises only API errors
// would leave its section without an error row.
const Error detailsTransportFailure{URLError{URLError::Code::notConnectedToInternet, "https://bank.example"}};

// The fake services and the test share one backend: the model's calls are recorded there and the
// test answers them by hand. Together with the test scheduler this lets each test choose the order
// in which loads end.
struct DetailsFixture {
    std::shared_ptr<FormBackend> backend = std::make_shared<FormBackend>();
    std::shared_ptr<TestScheduler> scheduler = std::make_shared<TestScheduler>();
    std::shared_ptr<PersonalDetailsViewModel> model;

    DetailsFixture() {
        // The login state belongs to the shared core and outlives a fixture, so each fixture sets
        // it anew before it builds the model, whose construction already starts a load.
        AppCore::shared().authenticationState = AuthState(AuthState::loggedIn{true});
        PersonalDetailsViewModel::Services services;
        // The factories capture the shared pointer by value, so they keep the backend alive for as
        // long as the services exist.
        services.mdmApi = [b = backend] { return std::make_shared<formtest::FakeFormMdmApi>(b); };
        services.profileApi = [b = backend] { return std::make_shared<formtest::FakeFormProfileApi>(b); };
        services.scheduler = scheduler;
        model = std::make_shared<PersonalDetailsViewModel>(services);
        settle();
    }
    // Tests call this after starting a load or sending an answer, so that the work waiting on the
    // scheduler has run before anything is checked.
    void settle() { scheduler->advance(); }
    /// The postal calls so far, current (false) or announced (true).
    std::size_t postalCalls(bool future) const {
        return static_cast<std::size_t>(
            std::count(backend->postal.arguments.begin(), backend->postal.arguments.end(), future));
    }
    /// The latest postal call of the kind answers.
    PassthroughSubject<PostalAddressesResponse, Error>* postalAnswer(bool future) {
        // Walks backwards to find the newest call. The condition tests the index before lowering
        // it, so two calls give 1 and then 0, and an empty list ends at once without wrapping the
        // unsigned index. Arguments and answers share their positions.
        for (std::size_t i = backend->postal.arguments.size(); i-- > 0;)
            if (backend->postal.arguments[i] == future)
                return &backend->postal.answers[i];
        return nullptr;
    }
    void answerPostal(bool future, const PostalAddressesResponse& response) {
        auto* subject = postalAnswer(future);
        // A fatal assertion returns from this helper only. The test is marked as failed, but its
        // remaining lines still run.
        ASSERT_TRUE(subject);
        subject->send(response);
        // The value alone does not end the load; the completion does. A failure, as sent in the
        // next helper, ends the load by itself.
        subject->send(Completion<Error>::finished());
        settle();
    }
    void failPostal(bool future, const Error& error) {
        auto* subject = postalAnswer(future);
        ASSERT_TRUE(subject);
        subject->send(Completion<Error>::failure(error));
        settle();
    }
    /// Shows the screen and answers every load.
    void showAndAnswer(std::optional<bool> mdm = true) {
        model->reload();
        settle();
        backend->contract.succeed(detailsContract(mdm));
        backend->digital.succeed({{DigitalAddress{.addressTypeId = "MAIL_1",
                                                  .description = "E-Mail",
                                                  .type = DigitalAddress::AddressType::mail,
                                                  .value = "anna@example.ch"}}});
        settle();
        // The announced and the current address get different start dates, which the correction
        // test needs to tell them apart. Since reload starts no load of the current address, the
        // last answer goes to the one begun by the construction.
        answerPostal(true, {{detailsAddress("F1", Date::fromTimeIntervalSince1970(1780000000))}});
        answerPostal(false, {{detailsAddress("C1", Date::fromTimeIntervalSince1970(1550000000))}});
    }
};

TEST(PersonalDetailsViewModelTest, ConstructionLoadsTheCurrentAddressAndEachShowingTheRest) {
    DetailsFixture f;
    // Only the current address is requested before the screen is shown; the other three loads wait
    // for the first reload.
    EXPECT_EQ(f.postalCalls(false), 1u);
    EXPECT_EQ(f.postalCalls(true), 0u);
    EXPECT_EQ(f.backend->digital.count(), 0u);
    EXPECT_EQ(f.backend->contract.count(), 0u);

    f.showAndAnswer();
    EXPECT_EQ(f.postalCalls(true), 1u);
    EXPECT_EQ(f.backend->digital.count(), 1u);
    EXPECT_EQ(f.backend->contract.count(), 1u);
    EXPECT_TRUE(f.model->showCurrentAddress());
    EXPECT_TRUE(f.model->showFutureAddresses());
    EXPECT_TRUE(f.model->showDigitalAddresses());
    EXPECT_TRUE(f.model->isMdmAvailable.value());
    EXPECT_TRUE(f.model->showChangeContactDetails());

    // Coming back from a pushed screen reloads all but the current address.
    f.model->reload();
    f.settle();
    // The second showing leaves this count at 1 while the other three go from 1 to 2.
    EXPECT_EQ(f.postalCalls(false), 1u);
    EXPECT_EQ(f.postalCalls(true), 2u);
    EXPECT_EQ(f.backend->digital.count(), 2u);
    EXPECT_EQ(f.backend->contract.count(), 2u);
}

TEST(PersonalDetailsViewModelTest, TheOverlayStaysWhileAnyLoadRuns) {
    DetailsFixture f;
    EXPECT_TRUE(f.model->isLoading.value()) << "the current address loads";
    // Four loads now run: the current address from the construction and three from this call. They
    // are ended in turn, and the overlay may go only with the last.
    f.model->reload();
    f.settle();
    f.answerPostal(false, {{detailsAddress("C1")}});
    EXPECT_TRUE(f.model->isLoading.value()) << "the first load to end leaves the others running";
    f.backend->contract.succeed(detailsContract(true));
    // A failed load counts as ended just like an answered one; otherwise the overlay would stay
    // for good after an error.
    f.backend->digital.fail(Error(formApiError(500)));
    f.settle();
    EXPECT_TRUE(f.model->isLoading.value());
    f.answerPostal(true, {{}});
    EXPECT_FALSE(f.model->isLoading.value());
}

TEST(PersonalDetailsViewModelTest, EveryFailureShowsItsSectionsErrorAndTheDataComesBackAfterRetry) {
    for (const auto& failure :
         {Error(formApiError(500)), Error(APIError::timeout()), detailsTransportFailure}) {
        // A new fixture for each kind of failure, so the call counts checked below start from zero
        // each time.
        DetailsFixture f;
        f.showAndAnswer();
        // Data must be there before the failures, or the checks that it is kept and comes back
        // would prove nothing.
        ASSERT_TRUE(f.model->showFutureAddresses());

        f.model->reload();
        f.settle();
        f.backend->contract.fail(failure);
        f.backend->digital.fail(failure);
        f.settle();
        f.failPostal(true, failure);
        EXPECT_TRUE(f.model->futureAddressesError.value());
        EXPECT_TRUE(f.model->digitalAddressesError.value());
        EXPECT_FALSE(f.model->showFutureAddresses());
        EXPECT_FALSE(f.model->isFutureAddressesSectionEmpty()) << "the section shows its error row";
        EXPECT_FALSE(f.model->showDigitalAddresses());
        EXPECT_FALSE(f.model->showChangeContactDetails())
            << "no change of contact details that failed to load";
        EXPECT_TRUE(f.model->isMdmAvailable.value()) << "a failed contract load keeps the switch";
        EXPECT_EQ(f.model->futureAddresses.value().size(), 1u) << "the earlier data stays";

        // The retry clears the error row: the earlier data is back while the new load runs.
        f.model->retryFutureAddresses();
        // Checked before the scheduler moves: the retry itself clears the error, without waiting
        // for an answer.
        EXPECT_TRUE(f.model->showFutureAddresses());
        f.settle();
        // The three calls are the first showing, the reload that failed and this retry.
        EXPECT_EQ(f.postalCalls(true), 3u);
        f.model->retryDigitalAddresses();
        f.settle();
        EXPECT_EQ(f.backend->digital.count(), 3u);
        // The entry needs the switch on and no error in the digital addresses. The retry has
        // cleared that error, so the entry is back although the new load has not answered.
        EXPECT_TRUE(f.model->showChangeContactDetails());

        // A failed current address hides the name and the address and shows the error row only.
        f.model->retryCurrentAddress();
        f.settle();
        f.failPostal(false, failure);
        EXPECT_TRUE(f.model->currentAddressError.value());
        EXPECT_FALSE(f.model->showCurrentAddress());
    }
}

TEST(PersonalDetailsViewModelTest, AnswersFillTheSectionsAsTheyCome) {
    DetailsFixture f;
    // The inner braces are an empty list of addresses, so this is a successful answer without any
    // address, not a failure.
    f.answerPostal(false, {{}});
    EXPECT_FALSE(f.model->currentAddress.value()) << "a customer without a current address";
    EXPECT_FALSE(f.model->showCurrentAddress());
    f.model->retryCurrentAddress();
    f.settle();
    f.answerPostal(false, {{detailsAddress("C1"), detailsAddress("C2")}});
    EXPECT_EQ(f.model->currentAddress.value()->id, "C1") << "the first of the list";
    f.model->retryCurrentAddress();
    f.settle();
    // Here the empty list follows an address that was already read. Unlike the first empty answer,
    // it must leave C1 in place.
    f.answerPostal(false, {{}});
    EXPECT_EQ(f.model->currentAddress.value()->id, "C1") << "an empty answer keeps the earlier address";

    f.model->reload();
    f.settle();
    f.answerPostal(true, {{}});
    f.backend->digital.succeed({{}});
    // The contract is read but does not mention the switch, so the value the model started with,
    // off, remains.
    f.backend->contract.succeed(detailsContract(std::nullopt));
    f.settle();
    EXPECT_TRUE(f.model->isFutureAddressesSectionEmpty());
    EXPECT_TRUE(f.model->isDigitalAddressesSectionEmpty());
    EXPECT_FALSE(f.model->isMdmAvailable.value()) << "a contract without the switch changes nothing";
}

TEST(PersonalDetailsViewModelTest, TheContractsSwitchDecidesTheChangeEntries) {
    DetailsFixture f;
    // The digital addresses are loaded without an error here, so only the switch can hide the
    // entry.
    f.showAndAnswer(false);
    EXPECT_FALSE(f.model->isMdmAvailable.value());
    EXPECT_FALSE(f.model->showChangeContactDetails());
    f.model->reload();
    f.settle();
    // Only the contract of the second showing is answered. The entry appears while the new digital
    // load is still open, resting on the data from the first.
    f.backend->contract.succeed(detailsContract(true));
    f.settle();
    EXPECT_TRUE(f.model->isMdmAvailable.value());
    EXPECT_TRUE(f.model->showChangeContactDetails());
}

TEST(PersonalDetailsViewModelTest, TheCorrectionGetsTheCurrentAddressesDateAndTheScreensFlag) {
    DetailsFixture f;
    f.showAndAnswer();
    const auto future = f.model->futureAddresses.value().at(0);
    auto data = f.model->updateAddressFormData(future);
    EXPECT_EQ(data.futureAddress, future);
    // The start date comes from the current address even though the announced one has its own.
    // With equal dates in the fixture a mix-up would go unnoticed, hence the inequality below.
    EXPECT_EQ(data.validFrom, f.model->currentAddress.value()->validFrom) << "the current address's date";
    EXPECT_NE(data.validFrom, future.validFrom);
    ASSERT_EQ(data.digitalAddresses.size(), 1u);
    // The binding writes through to the model's own flag in both directions, so the pushed screen
    // can close itself by setting it to false.
    data.activeUpdateAddressLink.set(true);
    EXPECT_TRUE(f.model->activeUpdateAddressLink.value());
    data.activeUpdateAddressLink.set(false);
    EXPECT_FALSE(f.model->activeUpdateAddressLink.value());

    auto without = detailsAddress("C1");
    // With no date in the current address the form data has none either; it does not fall back to
    // the date of the announced address.
    f.model->currentAddress = std::optional<PostalAddress>(without);
    EXPECT_FALSE(f.model->updateAddressFormData(future).validFrom);
    // The model may go first: the binding then reads false and writes nothing.
    auto link = f.model->updateAddressFormData(future).activeUpdateAddressLink;
    // Both this link and the one in the earlier form data still exist here. If either kept the
    // model alive, the write below would take effect and the link would read true.
    f.model.reset();
    link.set(true);
    EXPECT_FALSE(link.get());
}

TEST(PersonalDetailsViewModelTest, TheAddressTextNeedsEveryPartOfIt) {
    EXPECT_EQ(formattedAddress(detailsAddress("A")), "Main Street 5\n1000 Town\nCountry");
    EXPECT_FALSE(formattedAddress(std::nullopt));
    // Pointers to members let one loop clear each text part in turn. The address is built afresh
    // inside the loop, so exactly one part is missing each time.
    for (auto PostalAddress::*part : {&PostalAddress::street, &PostalAddress::streetNumber,
                                      &PostalAddress::zipCode, &PostalAddress::city}) {
        auto address = detailsAddress("A");
        address.*part = std::nullopt;
        EXPECT_FALSE(formattedAddress(address));
    }
    // The country is an object and not a text, so it does not fit the loop's member pointer type
    // and is cleared separately.
    auto noCountry = detailsAddress("A");
    noCountry.country = std::nullopt;
    EXPECT_FALSE(formattedAddress(noCountry));
    auto boxed = detailsAddress("A");
    boxed.postOfficeBox = "Postfach 12";
    boxed.addressSupplement = "c/o Demo";
    EXPECT_EQ(formattedAddress(boxed), "Main Street 5\n1000 Town\nCountry")
        << "box and supplement are left out";
}

} // namespace
} // namespace hvk
