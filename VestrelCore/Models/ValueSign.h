#pragma once
// `ValueSign`: the sign with which an amount view shows an amount.
namespace hvk {

enum class ValueSign { unsigned_, positive, negative };

} // namespace hvk
