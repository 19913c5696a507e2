// The long lists of the documents and of the stock-exchange orders with 1,000 rows (the gallery's
// bench pages): a tap on a row, until the pushed screen of its details is in the DOM; timed in the
// page itself, and Back, until the list stands alone again (no screen closing). The bytes of each
// are all the app sends for it until the display is at rest. The figures are the median and the
// 95th percentile.
//   HVK_BIN=... node bench/feature_lists.mjs documents|orders [count]
import { benchPushAndBack } from "./pushAndBack.mjs";

const LISTS = {
  documents: { route: "//gallery/documents-bench", row: '#display [data-testid^="documents_row_open_DOC-B"]', noun: "document" },
  orders: { route: "//gallery/orders-bench", row: '#display [data-testid^="stock_exchange_order_ORD-B"]', noun: "order" },
};
const LIST = LISTS[process.argv[2]];
if (!LIST) throw new Error(`which list: ${Object.keys(LISTS).join(" or ")}`);

await benchPushAndBack({
  route: LIST.route,
  row: LIST.row,
  rows: Number(process.env.ROWS ?? 1000),
  count: Number(process.argv[3] ?? 40),
  name: process.argv[2],
  pushed: `${LIST.noun} rows -> its details`,
});
