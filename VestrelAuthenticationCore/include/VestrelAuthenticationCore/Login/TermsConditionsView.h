#pragma once
// The terms screen of a login that the back-end stopped for its terms is the shared one.
#include "VestrelAuthenticationCore/Activation/TermsConditionsView.h"
