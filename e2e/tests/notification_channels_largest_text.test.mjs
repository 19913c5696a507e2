// The notification channels at the largest text size, in English light and German dark: the form
// is pushed from the notifications overview, so its bar holds the stack's back chevron alone on
// the leading side, the title, and Done on the trailing side at the bar's margin, as every bar's
// trailing item stands. Shot as notification-channels-largest-text-<language>.png.
import assert from "node:assert/strict";
import { test } from "node:test";
import { byTestId, settled, shootDevice, untilVisible, visible } from "../lib/page.mjs";
import { openGlobalMenu, startLargestTextDemo } from "../lib/road.mjs";

for (const [language, appearance] of [["en", null], ["de", "dark"]]) {
  test(`the channels' bar holds the back chevron and Done on its two sides (${language})`, async () => {
    const demo = await startLargestTextDemo(language, appearance);
    const page = demo.page;
    const el = (id) => visible(page, byTestId(id)).last();
    try {
      await openGlobalMenu(page);
      await el("global_menu_item_//app-settings").click();
      await el("app_settings_notifications").click();
      await untilVisible(page, byTestId("notifications_overview_channels"), "the element notifications_overview_channels");
      await settled(page);
      await el("notifications_overview_channels").click();
      await untilVisible(page, byTestId("appsettings_channels_sms_switch"), "the element appsettings_channels_sms_switch");
      await settled(page);

      const bar = await el("done_button").evaluate((done) => {
        const header = done.closest(".navigation-bar");
        const display = document.querySelector("#display").getBoundingClientRect();
        const box = (node) => node && node.getBoundingClientRect();
        const back = box(header.querySelector(".navigation-back"));
        const title = box(header.querySelector(".navigation-title"));
        const label = box(done.querySelector(".text") ?? done);
        return {
          back: back && { left: Math.round(back.left - display.left), right: Math.round(back.right - display.left) },
          title: { left: Math.round(title.left - display.left), right: Math.round(title.right - display.left) },
          done: { left: Math.round(label.left - display.left), right: Math.round(label.right - display.left) },
          doneFromEdge: Math.round(display.right - label.right),
          leadingItems: header.querySelectorAll(".navigation-bar-leading .button").length,
        };
      });
      const shown = JSON.stringify(bar);
      assert.ok(bar.back, `the pushed form shows the back chevron: ${shown}`);
      assert.equal(bar.leadingItems, 0, `nothing stands beside the back chevron: ${shown}`);
      assert.ok(bar.back.right <= bar.title.left, `the chevron stands before the title: ${shown}`);
      assert.ok(bar.done.left >= bar.title.right, `Done stands after the title: ${shown}`);
      assert.equal(bar.doneFromEdge, 24, `Done keeps the bar's margin: ${shown}`);
      await shootDevice(page, `notification-channels-largest-text-${language}`);
    } finally {
      await demo.end();
    }
  });
}
