#pragma once
// The colour tokens in declaration order, as an X-macro: one place lists them for the
// enumeration, the catalogue constants and the colour constants.

#define HVK_COLOR_TOKENS(X)                                                                                  \
    X(backgroundDefault)                                                                                     \
    X(backgroundElement)                                                                                     \
    X(backgroundSurface)                                                                                     \
    X(componentsButtonDestructiveFill)                                                                       \
    X(componentsButtonDestructiveOn)                                                                         \
    X(componentsButtonPrimaryFill)                                                                           \
    X(componentsButtonPrimaryOn)                                                                             \
    X(componentsButtonSecondaryFill)                                                                         \
    X(componentsButtonTertiaryFill)                                                                          \
    X(componentsDividerLine)                                                                                 \
    X(componentsLinkColor)                                                                                   \
    X(componentsMainNavigationFill)                                                                          \
    X(componentsMainNavigationFillGradient)                                                                  \
    X(componentsMainNavigationIosOnlyAction)                                                                 \
    X(componentsMainNavigationOn)                                                                            \
    X(componentsTabBarActive)                                                                                \
    X(componentsTabBarFill)                                                                                  \
    X(componentsTabBarOn)                                                                                    \
    X(graphicsIconNeutral)                                                                                   \
    X(graphicsIconNeutralSemi)                                                                               \
    X(graphicsIconStandard)                                                                                  \
    X(semanticInformation100)                                                                                \
    X(semanticInformation300)                                                                                \
    X(semanticInformation500)                                                                                \
    X(semanticInformation900)                                                                                \
    X(semanticInformationOn100)                                                                              \
    X(semanticNegative100)                                                                                   \
    X(semanticNegative500)                                                                                   \
    X(semanticNegative900)                                                                                   \
    X(semanticNegativeOn100)                                                                                 \
    X(semanticPositive100)                                                                                   \
    X(semanticPositive500)                                                                                   \
    X(semanticPositive900)                                                                                   \
    X(semanticPositiveOn100)                                                                                 \
    X(semanticWarning100)                                                                                    \
    X(semanticWarning500)                                                                                    \
    X(semanticWarning900)                                                                                    \
    X(semanticWarningOn100)                                                                                  \
    X(standardAccent500)                                                                                     \
    X(standardGrey400)                                                                                       \
    X(standardGrey500)                                                                                       \
    X(standardMain100)                                                                                       \
    X(standardMain500)                                                                                       \
    X(standardMain500Semi)                                                                                   \
    X(typographyText)                                                                                        \
    X(typographyTextSecondary)                                                                               \
    X(typographyTitle)
