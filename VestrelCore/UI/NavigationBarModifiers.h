#pragma once
// The looks of a screen's navigation bar:
//
//     transparentNavigationBar(GlobalMenu())   // transparent at the top of the content, filled below
//     bankLogoNavigationBar(HomeScreen())      // one filled look in every state
//
// Both change only the bar of the screen they are put on; the app-wide default stays as the
// app installed it at launch.
#include "ui/View.h"

namespace hvk {

struct TransparentNavigationBarModifier {
    AnyView body(const AnyView& content) const;
};

struct BankLogoNavigationBarModifier {
    AnyView body(const AnyView& content) const;
};

AnyView transparentNavigationBar(const AnyView& content);
AnyView bankLogoNavigationBar(const AnyView& content);

} // namespace hvk
