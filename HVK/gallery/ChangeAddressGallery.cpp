/*
 * Loads the current, announced and digital addresses through three providers and shows them in a
 * list of three sections. One model owns the providers, the two flags that open the flows, and the
 * announced address picked for correction. The page's body turns the providers' answers into rows
 * and passes copies of them to the routes of the change and correction forms. A flow receives the
 * same flag binding as the link that opens it, and writing false to that binding loads all three
 * lists again.
 */
#include "ChangeAddressGallery.h"

#include "VestrelCore/App/AppCore.h"
#include "VestrelCore/Design/ColorAssets.h"
#include "VestrelCore/Extensions/DateExtensions.h"
#include "VestrelCore/Loading/Provider.h"
#include "VestrelCore/UI/LazyView.h"
#include "VestrelMdm/Api/VeslApiMdmProtocol.h"
#include "VestrelMdm/Models/AddressChange.h"
#include "VestrelMdm/Module/MasterDataMutationModule.h"
#include "reactive/Sources.h"
#include "ui/Views.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace hvk::gallery {

namespace {

/// The loads of the personal details: current and announced postal addresses, digital addresses.
class ChangeAddressGalleryModel : public ObservableObject {
public:
    using Postal = Provider<Void, PostalAddressesResponse>;
    using Digital = Provider<Void, DigitalAddressesResponse>;

    // The loads start with `reload()` at the end, which dereferences all three providers, so it
    // has to come after they are made. The load functions capture nothing, so no provider keeps
    // the model alive.
    ChangeAddressGalleryModel() {
        current =
            std::make_shared<Postal>(Postal::Configuration{}, [](const Void&) { return postal(false); });
        future = std::make_shared<Postal>(Postal::Configuration{}, [](const Void&) { return postal(true); });
        // The API is looked up when a load runs, not when the page is made. Without one, the load
        // ends in a general error, which the section shows as a failure. The failing branch is
        // converted explicitly so that both sides of the conditional have one publisher type.
        digital = std::make_shared<Digital>(Digital::Configuration{}, [](const Void&) {
            const auto api = mdmApi();
            return api ? api->getDigitalAddresses()
                       : AnyPublisher<DigitalAddressesResponse, Error>(
                             Fail<DigitalAddressesResponse>(Error(APIError::general())));
        });
        reload();
    }
    void reload() {
        current->reload(true);
        future->reload(true);
        digital->reload(true);
    }

    // Set in the constructor and observed separately by the body, as they publish their own
    // progress, answers and errors.
    std::shared_ptr<Postal> current, future;
    std::shared_ptr<Digital> digital;
    // Two flags, so that opening one flow does not also open the other's link.
    Published<bool> activeChangeAddressLink{this, false};
    Published<bool> activeUpdateAddressLink{this, false};
    /// The announced address whose correction is open.
    Published<std::optional<PostalAddress>> corrected{this, std::nullopt};

private:
    // Serves both postal providers: false asks for the current addresses, true for the announced
    // ones.
    static AnyPublisher<PostalAddressesResponse, Error> postal(bool announced) {
        const auto api = mdmApi();
        // A missing API becomes an ordinary failed load here, so the caller needs no null check of
        // its own.
        if (!api)
            return Fail<PostalAddressesResponse>(Error(APIError::general()));
        return api->getPostalAddresses(announced);
    }
};

// Makes a binding for either flag, chosen by the pointer to member. The binding travels into the
// flow's route data and may outlive the page, so it holds the model weakly. Writing true just sets
// the flag; writing false sets it and then starts the three loads.
Binding<bool> galleryFlag(const std::shared_ptr<ChangeAddressGalleryModel>& model,
                          Published<bool> ChangeAddressGalleryModel::*member) {
    std::weak_ptr<ChangeAddressGalleryModel> weak = model;
    return Binding<bool>(
        [weak, member] {
            // Once the model is gone the flag reads as false, so a link still holding the binding
            // counts as closed.
            auto self = weak.lock();
            return self && ((*self).*member).value();
        },
        [weak, member](bool value) {
            if (auto self = weak.lock()) {
                (*self).*member = value;
                // A closed flow may have changed the addresses.
                if (!value)
                    self->reload();
            }
        });
}

// Writes one line per group of fields and leaves out what is missing. With no name, street
// "Seeweg", number "4", code "8000" and city "Zug", the result is "Seeweg 4" and "8000 Zug" on two
// lines, with no blank line for the name.
std::string galleryAddressText(const PostalAddress& address) {
    std::string text;
    // Missing and empty parts are skipped before joining, so a street without a number gets no
    // trailing space. The line break is added just when `text` already has content, which keeps
    // the first line from starting with one.
    auto line = [&text](const std::vector<std::optional<std::string>>& parts) {
        std::string joined;
        for (const auto& part : parts)
            if (part && !part->empty())
                joined += (joined.empty() ? "" : " ") + *part;
        if (!joined.empty())
            text += (text.empty() ? "" : "\n") + joined;
    };
    line({address.name});
    line({address.street, address.streetNumber});
    line({address.addressSupplement});
    line({address.postOfficeBox});
    line({address.zipCode, address.city});
    line({address.country ? std::optional<std::string>(address.country->description) : std::nullopt});
    if (address.validFrom)
        line({std::string("valid from ") + dayMonthYearText(*address.validFrom)});
    return text;
}

// Loading is tested first, so a repeated load shows as loading even if an earlier error is still
// set. With neither, the row is an empty view. The suffixes keep these identifiers distinct from
// the address row, which uses the plain `id`.
template <class P> AnyView galleryLoadState(const P& provider, const std::string& id) {
    if (provider.isLoading.value())
        return Text("Loading …").accessibilityIdentifier(id + "_loading");
    if (provider.error.value())
        return Text("Could not be loaded")
            .foregroundColor(ColorAssets::typographyTextSecondary())
            .accessibilityIdentifier(id + "_error");
    return AnyView();
}

} // namespace

AnyView ChangeAddressGalleryPage::body(ViewContext& cx) const {
    auto model = cx.stateObject([] { return std::make_shared<ChangeAddressGalleryModel>(); });
    cx.observedObject(model);
    // The providers are observed besides the model, because a finished load changes a provider and
    // not one of the model's own published fields.
    const auto& current = cx.observedObject(model->current);
    const auto& future = cx.observedObject(model->future);
    const auto& digital = cx.observedObject(model->digital);
    std::optional<PostalAddress> currentAddress;
    // Just the first current address is used. No answer yet and an answer with an empty list both
    // leave `currentAddress` empty, and the change flow can still be opened without it.
    if (const auto& answer = current.output.value(); answer && !answer->addresses.empty())
        currentAddress = answer->addresses.front();
    // Before an answer this is an empty list as well, so the later code must look at the output
    // itself to tell "not loaded" from "none announced".
    const auto futureAddresses =
        future.output.value() ? future.output.value()->addresses : std::vector<PostalAddress>{};
    const auto digitalAddresses =
        digital.output.value() ? digital.output.value()->addresses : std::vector<DigitalAddress>{};

    std::vector<AnyView> currentRows{galleryLoadState(current, "change_address_gallery_current")};
    if (currentAddress)
        currentRows.push_back(Text(galleryAddressText(*currentAddress))
                                  .accessibilityIdentifier("change_address_gallery_current"));
    // The link and the route data share this binding: the flow closes itself by writing false, and
    // that same write refreshes the page.
    const auto changeFlag = galleryFlag(model, &ChangeAddressGalleryModel::activeChangeAddressLink);
    currentRows.push_back(NavigationLink(
                              changeFlag,
                              [currentAddress, changeFlag] {
                                  // The route is looked up in the inner function, not while the
                                  // row is built, so redrawing the list does not create the form.
                                  return AnyView(LazyView<AnyView>([currentAddress, changeFlag] {
                                      // The type inside `std::any` has to match what the route
                                      // reads exactly, as a cast to another type fails. This URL
                                      // goes with `ChangeAddressRouteData`, the one with
                                      // "isEditingAddress=true" with `UpdateAddressFormData`.
                                      return AppCore::shared().view(
                                          URL::parse("//mdm/changeAddress?isEditingAddress=false").value(),
                                          std::any(ChangeAddressRouteData{currentAddress, changeFlag}));
                                  }));
                              },
                              Text("Change address").foregroundColor(ColorAssets::standardAccent500()))
                              .accessibilityIdentifier("change_address_gallery_change"));

    std::vector<AnyView> futureRows{galleryLoadState(future, "change_address_gallery_future")};
    // The text needs an answer that is empty. While the first load runs, or if it fails, the
    // status row stands alone instead of claiming there is no address.
    if (futureAddresses.empty() && future.output.value())
        futureRows.push_back(
            Text("No announced address").accessibilityIdentifier("change_address_gallery_no_future"));
    const auto updateFlag = galleryFlag(model, &ChangeAddressGalleryModel::activeUpdateAddressLink);
    std::weak_ptr<ChangeAddressGalleryModel> weak = model;
    for (std::size_t i = 0; i < futureAddresses.size(); ++i) {
        const auto& address = futureAddresses[i];
        // The action keeps a copy of the address, since the list it comes from is local to this
        // pass of `body`. The index in the identifier follows the order of the answer.
        futureRows.push_back(
            Button(
                [weak, address] {
                    if (auto self = weak.lock()) {
                        // The address is set before the flag: the flag opens the link, whose
                        // destination needs the address to be there already.
                        self->corrected = std::optional<PostalAddress>(address);
                        self->activeUpdateAddressLink = true;
                    }
                },
                VStack({.alignment = HAlign::leading, .spacing = 4},
                       {Text(galleryAddressText(address)).foregroundColor(ColorAssets::typographyText()),
                        Text("Correct this address").foregroundColor(ColorAssets::standardAccent500())})
                    .frame(FrameSpec{.maxWidth = infinity, .alignment = Alignment::leading}))
                .accessibilityIdentifier("change_address_gallery_future_" + std::to_string(i)));
    }
    // The correction is opened with the announced address's own start date, as the form
    // sends it back as the date the change had.
    const auto corrected = model->corrected.value();
    // One hidden link serves all announced addresses. It has no label to tap and opens through the
    // flag that the buttons above set.
    futureRows.push_back(NavigationLink(
                             updateFlag,
                             [corrected, digitalAddresses, updateFlag] {
                                 return AnyView(LazyView<AnyView>([corrected, digitalAddresses, updateFlag] {
                                     // Until a button has been pressed there is no address, and
                                     // dereferencing the empty optional below would be undefined.
                                     if (!corrected)
                                         return AnyView();
                                     return AppCore::shared().view(
                                         URL::parse("//mdm/changeAddress?isEditingAddress=true").value(),
                                         std::any(UpdateAddressFormData{*corrected, digitalAddresses,
                                                                        corrected->validFrom, updateFlag}));
                                 }));
                             },
                             AnyView())
                             .hidden());

    // An entry without a value keeps its row, with the description on the left and empty text on
    // the right.
    std::vector<AnyView> digitalRows{galleryLoadState(digital, "change_address_gallery_digital")};
    for (const auto& entry : digitalAddresses)
        digitalRows.push_back(
            HStack({Text(entry.description).foregroundColor(ColorAssets::typographyTextSecondary()), Spacer(),
                    Text(entry.value.value_or(""))}));

    return NavigationStack(List({Section("Current address", std::move(currentRows)),
                                 Section("Announced addresses", std::move(futureRows)),
                                 Section("Contact details", std::move(digitalRows))})
                               .navigationTitle("Change address")
                               .accessibilityIdentifier("change_address_gallery"));
}

} // namespace hvk::gallery
