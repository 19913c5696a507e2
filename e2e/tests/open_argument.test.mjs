// A file named with --open, as a user names it on the command line: by an absolute path, by a
// path relative to the folder hvk is started in, or through a symbolic link. A file without a bill
// reaches the invalid-file screen each way, and its copy in the app's inbox goes once that screen
// is closed.
import assert from "node:assert/strict";
import { existsSync, mkdtempSync, readFileSync, readdirSync, rmSync, symlinkSync, writeFileSync } from "node:fs";
import os from "node:os";
import path from "node:path";
import { after, before, test } from "node:test";
import { byTestId, eventually, settled, untilVisible, visible } from "../lib/page.mjs";
import { startLoggedInDemo } from "../lib/road.mjs";
import { plainText } from "../lib/payments.mjs";

let folder;
before(() => {
  folder = mkdtempSync(path.join(os.tmpdir(), "hvk-open-argument-"));
});
after(() => {
  if (folder) rmSync(folder, { recursive: true, force: true });
});

/** The data folder of the hvk with process id `pid`, from its command line. */
function dataFolderOf(pid) {
  const args = readFileSync(`/proc/${pid}/cmdline`, "utf8").split("\0");
  return args[args.indexOf("--data-dir") + 1];
}

const ways = [
  ["an absolute path", (file) => file],
  ["a path relative to the folder hvk starts in", (file) => path.relative(process.cwd(), file)],
  ["a symbolic link", (file) => {
    const link = path.join(folder, `link-to-${path.basename(file)}`);
    symlinkSync(file, link);
    return link;
  }],
];

for (const [way, name] of ways) {
  test(`a file without a bill named by ${way} reaches the invalid-file screen and leaves no copy`, async () => {
    const file = path.join(folder, `${way.replaceAll(" ", "-")}.pdf`);
    writeFileSync(file, "these bytes are text, not a PDF");
    const demo = await startLoggedInDemo(["--language", "en", "--open", name(file)]);
    try {
      const page = demo.page;
      const inbox = path.join(dataFolderOf(demo.pid()), "Inbox");
      await untilVisible(page, byTestId("invalid_file_view"), "the element invalid_file_view");
      const screen = plainText(await visible(page, byTestId("invalid_file_view")).last().textContent());
      assert.match(screen, /File not readable/);
      assert.match(screen, /No QR-bill was found in this file\./);
      assert.equal(readdirSync(inbox).length, 1, "the copy while its screen is shown");
      await settled(page);
      const close = visible(page, "#display .presentation button, #display .presentation .button")
        .filter({ hasText: /^(Cancel|Close)$/ }).last();
      await close.click();
      await eventually(() => visible(page, byTestId("invalid_file_view")).count(), 0, "the invalid-file screen closed");
      await eventually(() => readdirSync(inbox).length, 0, "the copy removed from the inbox");
      assert.ok(existsSync(file), "the named file itself is left as it was");
    } finally {
      await demo.end();
    }
  });
}
