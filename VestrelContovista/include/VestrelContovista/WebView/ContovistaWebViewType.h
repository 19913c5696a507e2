#pragma once
// The kind of a finance-manager page: it decides the host's title, its close button and its
// load-error view.
namespace hvk {

enum class ContovistaWebViewType { transactions, analytics, signedUrl, other };

} // namespace hvk
