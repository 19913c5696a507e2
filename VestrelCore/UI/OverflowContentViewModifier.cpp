#include "VestrelCore/UI/OverflowContentViewModifier.h"

#include "ui/Views.h"

namespace hvk {

AnyView OverflowContentViewModifier::body(const AnyView& content, ViewContext& cx) const {
    auto& contentOverflow = cx.state<bool>(false);
    return GeometryReader([content, contentOverflow](const GeometryProxy& available) {
        const double availableHeight = available.size.height;
        auto heightReporter = GeometryReader([](const GeometryProxy& own) {
            return AnyView(Color::clear).preference<ViewHeightKey>(own.frame(CoordinateSpace::local).size.height);
        });
        auto measured = content.background(heightReporter, Alignment::center)
                            .onPreferenceChange<ViewHeightKey>([availableHeight, contentOverflow](double height) {
                                // Moving the content into or out of the scroll view gives it a new
                                // reader, which reads zero until the page measures it; taking that
                                // zero for a height would unwrap the content again at once and
                                // flicker for ever. Content of no height cannot overflow anyway.
                                if (height == 0 && contentOverflow.get())
                                    return;
                                contentOverflow.set(availableHeight < height);
                            });
        return If(contentOverflow.get(), ScrollView({measured}, Axis::vertical, true), measured);
    });
}

AnyView overflowContent(const AnyView& content) {
    return content.modifier(OverflowContentViewModifier{});
}

} // namespace hvk
