#include "VestrelCore/UI/GeneralButton.h"

#include "VestrelCore/Design/ButtonStyles.h"
#include "VestrelCore/UI/MainQueueScheduler.h"
#include "app/Haptics.h"
#include "ui/Views.h"

#include <memory>

namespace hvk {

namespace {

AnyView generalButtonIcon(const ImageSource& icon) {
    switch (icon.kind) {
    case ImageSource::Kind::system:
        return Image::system(icon.name);
    case ImageSource::Kind::data:
        return Image::data(icon.mimeType, icon.base64);
    case ImageSource::Kind::asset:
        break;
    }
    return Image::asset(icon.name);
}

/// The pending re-enabling of one button, so that it can be dropped when the button leaves.
struct FiringReset {
    ScheduledTask task;
};

} // namespace

GeneralButton GeneralButton::initWithTitle(ButtonScheme scheme, ButtonSize size, std::string title,
                                           std::function<void()> action) {
    // Shown as written: a title that happens to be a localization key stays what it is.
    return initWithLabelView(scheme, std::move(size), Text(std::move(title)), std::move(action));
}

GeneralButton GeneralButton::initWithIconLabel(ButtonScheme scheme, ButtonSize size, std::function<void()> action,
                                               std::function<AnyView(const Icon&)> label) {
    Icon icon = size.icon();
    return GeneralButton{scheme, std::move(size), std::move(action),
                         [label = std::move(label), icon] { return label ? label(icon) : AnyView(); }};
}

GeneralButton GeneralButton::initWithLabelView(ButtonScheme scheme, ButtonSize size, AnyView labelView,
                                               std::function<void()> action) {
    auto made = GeneralButton{scheme, size, std::move(action), nullptr};
    made.label = [size, labelView = std::move(labelView)] { return titleLabel(size, labelView); };
    return made;
}

AnyView GeneralButton::titleLabel(const ButtonSize& size, AnyView content) {
    std::vector<AnyView> items;
    if (const auto& icon = size.icon())
        items.push_back(generalButtonIcon(*icon)
                            .resizable()
                            .aspectRatio(ContentMode::fit)
                            .frame(FrameSpec{.width = 22, .height = 22, .alignment = Alignment::center})
                            .padding(Edges::trailing, 12));
    items.push_back(std::move(content));
    return HStack({.alignment = VAlign::center, .spacing = 0}, std::move(items));
}

AnyView GeneralButton::body(ViewContext& cx) const {
    auto isFiring = cx.state<bool>(false);
    auto reset = *cx.state<std::shared_ptr<FiringReset>>(std::make_shared<FiringReset>());
    auto scheduler = cx.environment<MainQueueSchedulerKey>();
    auto fire = [isFiring, reset, scheduler, action = action] {
        if (isFiring.get())
            return;
        isFiring.set(true);
        ImpactFeedbackGenerator(ImpactFeedbackStyle::medium).impactOccurred();
        if (action)
            action();
        // Runs also when the action closed the screen: it only writes this button's state.
        reset->task = scheduler->schedule(firingInterval, [isFiring] { isFiring.set(false); });
    };
    return Button(fire, label ? label() : AnyView())
        .disabled(isFiring.get())
        .buttonStyle(std::make_shared<Styler::GeneralButton>(scheme, size, 22, 15))
        .dynamicTypeSize(DynamicTypeSize::accessibility2)
        // The guard is against a second press on the same screen. A button kept while its
        // screen is away (a tab not shown) takes the first tap when it shows again, however
        // soon that is.
        .onDisappear([isFiring, reset] {
            reset->task.cancel();
            if (isFiring.get())
                isFiring.set(false);
        });
}

} // namespace hvk
