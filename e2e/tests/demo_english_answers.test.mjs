// The offline demo in English reads its bank's answers in English: the accounts' categories in the
// assets overview, a mail's subject in the inbox and its greeting of the customer by her name. Each
// also checks that the German words are gone.
import assert from "node:assert/strict";
import { after, before, test } from "node:test";
import { HANG_GUARD_MS, byTestId, eventually, openTab, visible, untilVisible } from "../lib/page.mjs";
import { startLoggedInDemo } from "../lib/road.mjs";

let demo;
let page;

const el = (id) => visible(page, byTestId(id)).last();
const plain = (text) => text.replace(/\s+/g, " ");

async function openRoute(route) {
  await page.fill("#open-url", route);
  await page.click("#open-url-send");
}

before(async () => {
  demo = await startLoggedInDemo(["--language", "en"]);
  page = demo.page;
  await untilVisible(page, byTestId("home_screen"), "the element home_screen");
});

after(async () => demo?.end());

test("the assets overview names the accounts by their English categories", async () => {
  await openTab(page, "Assets");
  await untilVisible(page, byTestId("assets_list"), "the element assets_list");
  await el("assets_account_VST-0835-000100471001").waitFor({ timeout: HANG_GUARD_MS });
  const text = plain(await el("assets_list").textContent());
  for (const [english, german] of [["Household", "Haushalt"], ["Rainy day fund", "Notgroschen"], ["Holidays", "Ferien"]]) {
    assert.ok(text.includes(english), `the overview shows ${english}: ${text}`);
    assert.ok(!text.includes(german), `the overview shows no ${german}`);
  }
});

test("the inbox lists the bank's mail in English, and the mail greets the customer by her name", async () => {
  await openRoute("//securemails");
  await untilVisible(page, byTestId("securemail_mailbox"), "the element securemail_mailbox");
  await el("securemail_mailbox_inbox").click();
  await untilVisible(page, byTestId("securemail_list"), "the element securemail_list");
  const row = el("securemail_row_MAIL-IN-1007");
  await row.waitFor({ timeout: HANG_GUARD_MS });
  const subject = plain(await row.textContent());
  assert.match(subject, /Your account statement December/);
  assert.doesNotMatch(subject, /Kontoauszug/);
  await row.click();
  await eventually(async () => plain(await visible(page, "#display").last().textContent()),
    (t) => t.includes("Dear Ms Brunner-Zwahlen") && t.includes("Please find attached your account statement"),
    "the mail's English body", 15000);
});
