// The cards list with 1,000 cards (the gallery's bench page): a tap on a row, until the pushed
// screen of the card's details route is in the DOM, and Back, until the list stands alone again
// (no screen closing); timed in the page itself. The bytes of each are all the app sends for it
// until the display is at rest. The figures are the median and the 95th percentile.
//   HVK_BIN=... node bench/cards_list.mjs [count]
import { benchPushAndBack } from "./pushAndBack.mjs";

await benchPushAndBack({
  route: "//gallery/cards-bench",
  row: '#display [data-testid^="cards_list_row_"]',
  rows: Number(process.env.ROWS ?? 1000),
  count: Number(process.argv[2] ?? 40),
  name: "cards",
  pushed: "card rows -> the card's screen",
});
