// The received mails in the German app with the largest text, in dark: every mail row and its
// texts stay inside the list, the one-line texts ending in their ellipsis and the date beside
// the sender, the list's edit button speaks German ("Bearbeiten", then "Fertig") and stands in
// the bottom toolbar, every mail is archived at once, and the emptied list says so in the middle
// of the screen, whole and inside it, not in the floating button's corner; a new mail's message is
// typed at the largest text size, larger than at the standard one. Shot as
// securemail-lists-german-<screen>-<appearance>.png.
import assert from "node:assert/strict";
import { after, before, test } from "node:test";
import { HANG_GUARD_MS, byTestId, eventually, settled, shootLightAndDark, tapBack, untilVisible, visible } from "../lib/page.mjs";
import { appText, openGlobalMenu, startLargestTextDemo } from "../lib/road.mjs";

let demo;
let page;

const el = (id) => visible(page, byTestId(id)).last();
const text = (key) => appText(key, "de");
// The display's bottom safe area, which the home indicator takes.
const homeIndicatorStrip = 34;
const rows = () => visible(page, '#display [data-testid^="securemail_row_"]');

before(async () => {
  demo = await startLargestTextDemo("de", "dark");
  page = demo.page;
});

after(async () => demo?.end());

/** Where `id` lies in the display, in its points. */
const boxInDisplay = (id) =>
  el(id).evaluate((node) => {
    const display = document.querySelector("#display").getBoundingClientRect();
    const box = node.getBoundingClientRect();
    return { left: box.left - display.left, right: box.right - display.left, top: box.top - display.top,
      bottom: box.bottom - display.top, width: display.width, height: display.height, cut: node.scrollWidth > node.clientWidth + 1 };
  });

test("every mail row and its texts stay inside the list; sender and date share a line, the subject keeps one, the preview at most two", async () => {
  await openGlobalMenu(page);
  await el("global_menu_item_//securemails").click();
  await el("securemail_mailbox_inbox").click();
  await untilVisible(page, byTestId("securemail_list"), "the element securemail_list");
  await rows().first().waitFor({ timeout: HANG_GUARD_MS });
  await settled(page);
  await shootLightAndDark(page, "securemail-lists-german-inbox");

  const measured = await rows().evaluateAll((links) =>
    links.map((link) => {
      // The row's box inside its insets.
      const listRow = link.closest(".list-row");
      const { paddingLeft, paddingRight } = getComputedStyle(listRow);
      const outer = listRow.getBoundingClientRect();
      const row = { left: outer.left + parseFloat(paddingLeft), right: outer.right - parseFloat(paddingRight) };
      const outside = [];
      for (const node of [link, ...link.querySelectorAll(".text")]) {
        const box = node.getBoundingClientRect();
        if (box.width > 0 && (box.left < row.left - 0.5 || box.right > row.right + 0.5))
          outside.push(`${node.dataset.testid ?? node.className} ${Math.round(box.left)}..${Math.round(box.right)}` +
            ` in ${Math.round(row.left)}..${Math.round(row.right)}`);
      }
      const lines = (id) => {
        const text = link.querySelector(`[data-testid="${id}"]`);
        return Math.round(text.getBoundingClientRect().height / parseFloat(getComputedStyle(text).lineHeight));
      };
      // The date stands on the sender's line, at its end.
      const middle = (id) => {
        const box = link.querySelector(`[data-testid="${id}"]`).getBoundingClientRect();
        return (box.top + box.bottom) / 2;
      };
      const senderLine = link.querySelector('[data-testid="mail_row_participant"]').getBoundingClientRect().height;
      return { row: link.dataset.testid, outside, participant: lines("mail_row_participant"),
        subject: lines("mail_row_subject"), preview: lines("mail_row_preview"),
        dateBesideSender: Math.abs(middle("mail_row_date") - middle("mail_row_participant")) < senderLine / 2 };
    }));
  assert.ok(measured.length >= 3, `the rows: ${JSON.stringify(measured)}`);
  for (const row of measured) {
    assert.deepEqual(row.outside, [], `${row.row} lies inside the list`);
    assert.equal(row.participant, 1, `${row.row}: the sender on one line`);
    assert.ok(row.dateBesideSender, `${row.row}: the date beside the sender`);
    assert.equal(row.subject, 1, `${row.row}: the subject on one line`);
    assert.ok(row.preview >= 1 && row.preview <= 2, `${row.row}: the preview on at most two lines, not ${row.preview}`);
  }
});

test("the inbox's edit button speaks German, and the inbox emptied by archiving says so in its middle", async () => {

  const edit = el("securemail_list_edit");
  assert.equal((await edit.textContent()).trim(), "Bearbeiten");
  // The bottom toolbar's button: at the screen's foot, above the home indicator's strip.
  const editBox = await boxInDisplay("securemail_list_edit");
  assert.ok(editBox.top > editBox.height * 0.8 && editBox.bottom <= editBox.height - homeIndicatorStrip + 1,
    `the edit button stands at the bottom, above the home indicator: ${JSON.stringify(editBox)}`);
  await edit.click();
  await untilVisible(page, byTestId("securemail_list_select_all"), "the element securemail_list_select_all");
  assert.equal((await el("securemail_list_edit").textContent()).trim(), "Fertig");
  await el("securemail_list_select_all").click();
  await settled(page);
  await shootLightAndDark(page, "securemail-lists-german-all-chosen");

  await el("securemail_archive_button").click();
  const dialog = page.locator("#display .alert-layer").last();
  await dialog.waitFor({ timeout: HANG_GUARD_MS });
  await dialog.getByText(text("securemail_module_archive_dialog_button_title"), { exact: true }).last().click();
  await eventually(() => rows().count(), 0, "every mail left the inbox");
  await untilVisible(page, byTestId("securemail_list_empty"), "the element securemail_list_empty");
  await settled(page);
  assert.equal((await el("securemail_list_empty").textContent()).trim(), text("securemail_module_no_messages_title"));

  const box = await boxInDisplay("securemail_list_empty");
  assert.ok(!box.cut && box.left >= 0 && box.right <= box.width, `the text lies whole inside the display: ${JSON.stringify(box)}`);
  assert.ok(Math.abs((box.left + box.right) / 2 - box.width / 2) <= 1, `the text is centred across the screen: ${JSON.stringify(box)}`);
  const middle = (box.top + box.bottom) / 2;
  assert.ok(middle > box.height / 3 && middle < (box.height * 2) / 3, `the text stands in the screen's middle: ${JSON.stringify(box)}`);
  await shootLightAndDark(page, "securemail-lists-german-empty");
});

test("the new mail's message is typed as large as the texts around it, and at the standard size smaller", async () => {
  await tapBack(page);
  await el("securemail_mailbox_new_mail").click();
  await untilVisible(page, byTestId("securemail_new_mail"), "the element securemail_new_mail");
  const message = visible(page, `${byTestId("securemail_new_mail_message")} textarea`).last();
  await message.click();
  await message.pressSequentially("Guten Tag");
  await eventually(() => message.inputValue(), "Guten Tag", "the message is typed");
  await settled(page);
  await shootLightAndDark(page, "securemail-lists-german-compose-written");
  const fontSize = () => message.evaluate((node) => parseFloat(getComputedStyle(node).fontSize));
  const largest = await fontSize();
  // Each text size is the app's to draw: its screen comes when the app has answered.
  await page.selectOption("#content-size", "large");
  const standard = await eventually(fontSize, (size) => size !== largest, "the message drawn at the standard size");
  assert.ok(largest > standard, `the message at the largest text (${largest}px) is larger than at the standard size (${standard}px)`);
  await page.selectOption("#content-size", "accessibility5");
  await eventually(fontSize, largest, "the message back at the largest text");
  await settled(page);
});
