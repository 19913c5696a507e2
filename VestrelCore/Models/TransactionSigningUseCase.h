#pragma once
// What the user is signing: a banking transaction (`standard`) or a master-data change (`mdm`);
// the signing screens pick their texts by it. Route data of the transaction-signing route.
#include "ui/Binding.h"

namespace hvk {

enum class TransactionSigningUseCase { standard, mdm };

/// The bindings point into state the requesting screen owns; the signing screen reports back
/// through them.
struct TransactionSigningRouteData {
    Binding<bool> signingValidated;
    Binding<bool> signingStarted;
    Binding<bool> showPaymentConfirmedView;
    TransactionSigningUseCase signingUseCase = TransactionSigningUseCase::standard;
};

} // namespace hvk
