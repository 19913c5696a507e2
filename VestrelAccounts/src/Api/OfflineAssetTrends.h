#pragma once
// The offline demo keeps one five-year asset trend per call; each chart period is answered with
// the part of it that the period covers, counted back from the series' end in UTC.
#include "VestrelAccounts/Custody/CustodyModels.h"

namespace hvk {

/// The entries of `file` from the start of `duration`'s period on; the start date is the first
/// of them (the period's start when none is left). The five years answer the whole file.
AssetTrendsResponse offlineAssetTrends(const AssetTrendsResponse& file,
                                       AssetTrendsRequest::Duration duration);

} // namespace hvk
