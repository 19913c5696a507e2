#pragma once
// The authentication variants the app is built in. Each program registers the modules of one of
// them; the rest of the app is the same in every program.
#include <string_view>

namespace hvk {

class AppCore;

struct AuthVariant {
    /// As the build option HVK_AUTH_VARIANT names it: "one-app", "test-login", "zezizod-two-app" or
    /// "tolvo-two-app".
    std::string_view name;
    /// Registers the variant's feature modules in its order: the one registered last is asked first.
    void (*registerModules)(AppCore& core);
};

/// Each variant's module order, in its own file under variants/; a program links only its own.
const AuthVariant& oneAppVariant();
const AuthVariant& testLoginVariant();
const AuthVariant& zezizodTwoAppVariant();
const AuthVariant& tolvoTwoAppVariant();

/// The feature modules every variant registers after its authentication module (FeatureModules.cpp).
void registerFeatureModules(AppCore& core);

/// The variant this program was built for (ProgramVariant.cpp, compiled for each program).
const AuthVariant& programVariant();

} // namespace hvk
