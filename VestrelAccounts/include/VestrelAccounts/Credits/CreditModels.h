#pragma once
// The credit and mortgage models: the credit lists of the combined-assets answer with the
// position interface `BaseCredit`, and what the credit screens load about one credit.
#include "VestrelAccounts/Credits/CreditDetailModels.h"
#include "VestrelAccounts/Credits/CreditListModels.h"
