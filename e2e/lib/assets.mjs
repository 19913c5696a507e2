// The assets overview as its tests meet it.
import assert from "node:assert/strict";
import { HANG_GUARD_MS, untilInPage } from "./page.mjs";

/**
 * The overview loads twice when it first comes on screen: with the first answer in, it asks for
 * the finance manager's configuration, and one with multi-banking has the other banks' accounts
 * asked afresh. While a load runs the overview leaves its credit lines out and its single credits
 * show a loading row, so a row taken between the two loads is gone when it is tapped or read. The
 * configuration shows as the link to manage those accounts, but the page looks the same just
 * before that second load and after it: call this before the overview is opened, and
 * `untilOverviewReloaded` once it is shown; it has loaded for good once it has covered its list
 * while showing the link.
 */
export async function watchOverviewLoads(page) {
  await page.evaluate(() => {
    const display = document.querySelector("#display");
    const seen = (window.__overviewLoads = { reloadedWhenConfigured: false });
    const shows = (selector) => [...display.querySelectorAll(selector)].some((el) => el.checkVisibility());
    const look = () => {
      if (shows('[data-testid="assets_view"] [data-testid="multi_banking_manage_accounts"]')
        && shows('[data-testid="assets_view"] [data-testid="loading_view_blur"]'))
        seen.reloadedWhenConfigured = true;
    };
    new MutationObserver(look).observe(display, { childList: true, subtree: true, attributes: true });
    look();
  });
}

/** Waits for the second load `watchOverviewLoads` watches for to have begun. */
export async function untilOverviewReloaded(page) {
  await untilInPage(page, () => window.__overviewLoads.reloadedWhenConfigured).catch(() =>
    assert.fail(`the overview did not load again once the finance manager's configuration was in, within the hang guard of ${HANG_GUARD_MS} ms`));
}
