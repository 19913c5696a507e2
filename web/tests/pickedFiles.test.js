import assert from "node:assert/strict";
import { test } from "node:test";
import { filePartMessages, MAX_MESSAGE_BYTES } from "../surfaces.js";

test("a file too large for one message goes in ordered parts that each fit and make it again", () => {
  const base64 = "QUJD".repeat(330_000); // 1.32 million characters
  const entry = { t: "file", sid: "f1", name: "Scan.pdf", mime: "application/pdf", index: 1, count: 2 };
  const parts = filePartMessages(entry, base64);
  assert.equal(parts.length, 3);
  parts.forEach((message, i) => {
    assert.equal(message.part, i);
    assert.equal(message.parts, 3);
    assert.equal(message.index, 1);
    assert.equal(message.name, "Scan.pdf");
    assert.ok(JSON.stringify(message).length < MAX_MESSAGE_BYTES);
  });
  assert.equal(parts.map((m) => m.base64).join(""), base64);
  // Exactly one part's worth stays one part; an empty file is one empty part.
  assert.equal(filePartMessages(entry, "A".repeat(8), 8).length, 1);
  assert.deepEqual(filePartMessages(entry, "", 8).map((m) => m.base64), [""]);
});
