#include "PinGallery.h"
#include "DemoCaption.h"

#include "VestrelAuthenticationCore/Pin/AppPinView.h"
#include "VestrelAuthenticationCore/Pin/PinDotEntryView.h"
#include "VestrelCore/Extensions/ViewModifiers.h"
#include "dispatch/MainQueue.h"
#include "reactive/Reactive.h"
#include "ui/Views.h"

#include <chrono>
#include <memory>
#include <optional>
#include <string>

namespace hvk::gallery {

namespace {

using namespace std::chrono_literals;

/// The PIN the demonstration check refuses, as a back-end would refuse a PIN it knows.
constexpr const char* refusedNewPin = "246813";

struct PinDotsDemo {
    AnyView body(ViewContext& cx) const {
        auto& entered = cx.state<std::optional<std::string>>(std::nullopt);
        auto binding = entered.binding();
        return VStack({.alignment = HAlign::center, .spacing = 8},
                      {
                          caption("Entered PIN: " + entered.get().value_or("none"), "pin_gallery_entered"),
                          Button("Clear the dots", [binding] { binding.set(std::nullopt); })
                              .accessibilityIdentifier("pin_gallery_clear"),
                          AnyView(PinDotEntryView{6, binding}),
                      })
            .navigationTitle("Keypad and dots")
            .accessibilityIdentifier("pin_gallery_dots");
    }
};

struct NewPinDemo {
    AnyView body(ViewContext& cx) const {
        auto& accepted = cx.state<std::optional<std::string>>(std::nullopt);
        static const auto check = std::make_shared<PinHandlerClient>([](const std::string& pin) {
            // Answers after a moment, so the loading overlay shows.
            return Just(pin != refusedNewPin).delay(800ms, MainQueue::scheduler()).eraseToAnyPublisher();
        });
        return ZStack({.alignment = Alignment::bottom},
                      {
                          AnyView(AppPinView(accepted.binding(), check)),
                          caption("Accepted PIN: " + accepted.get().value_or("none") + " (refused: " + refusedNewPin + ")",
                                  "pin_gallery_accepted")
                              .padding(Edges::bottom, 4),
                      })
            .accessibilityIdentifier("pin_gallery_new_pin");
    }
};

AnyView entry(std::string title, std::string identifier, std::function<AnyView()> destination) {
    return NavigationLink(Text(std::move(title)), std::move(destination)).accessibilityIdentifier(std::move(identifier));
}

} // namespace

AnyView PinGalleryPage::body(ViewContext&) const {
    return NavigationStack(
        List({
                 Section("Keypad", {entry("Keypad and dots", "pin_gallery_entry_dots", [] { return AnyView(PinDotsDemo{}); })}),
                 Section("New app PIN",
                         {entry("Set a new app PIN", "pin_gallery_entry_new_pin", [] { return AnyView(NewPinDemo{}); })}),
             })
            .navigationTitle("PIN screens")
            .accessibilityIdentifier("pin_gallery"));
}

} // namespace hvk::gallery
