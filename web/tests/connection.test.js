import assert from "node:assert/strict";
import { test } from "node:test";

// A socket that opens and closes when the test says so, and keeps what was sent on it.
class FakeSocket {
  static OPEN = 1;
  static made = [];
  constructor(url) {
    this.url = url;
    this.readyState = 0;
    this.sent = [];
    this.listeners = {};
    FakeSocket.made.push(this);
  }
  addEventListener(type, listener) {
    (this.listeners[type] ??= []).push(listener);
  }
  send(text) {
    this.sent.push(JSON.parse(text));
  }
  fire(type) {
    this.readyState = type === "open" ? FakeSocket.OPEN : 3;
    for (const listener of this.listeners[type] ?? []) listener({});
  }
}
globalThis.WebSocket = FakeSocket;
globalThis.setTimeout = () => 0; // no reconnect in these tests
const { Connection } = await import("../connection.js");

function connection() {
  FakeSocket.made = [];
  const c = new Connection({
    url: "ws://device/ws",
    onOpen: () => c.send({ t: "hello" }),
    onMessage() {},
    onClose() {},
  });
  c.open();
  return c;
}

test("a tap on the document's screen before the first socket is up goes out after the hello", () => {
  const c = connection();
  assert.equal(c.send({ t: "tap", id: "v1" }), true);
  c.send({ t: "focus", id: "v2" });
  const [socket] = FakeSocket.made;
  assert.deepEqual(socket.sent, []);
  socket.fire("open");
  assert.deepEqual(socket.sent.map((m) => m.t), ["hello", "tap", "focus"]);
  c.send({ t: "tap", id: "v3" });
  assert.equal(socket.sent.at(-1).id, "v3", "once open, at once");
});

test("what waited for a first socket that closed instead, and what comes while reconnecting, is dropped", () => {
  const c = connection();
  c.send({ t: "tap", id: "v1" });
  const [first] = FakeSocket.made;
  first.fire("close");
  assert.equal(c.send({ t: "tap", id: "v2" }), false, "no screen it belongs to");
  c.open();
  const second = FakeSocket.made.at(-1);
  second.fire("open");
  assert.deepEqual(second.sent.map((m) => m.t), ["hello"]);
});

test("a page that never connects keeps no more than a bounded number of messages", () => {
  const c = connection();
  let kept = 0;
  for (let i = 0; i < 1000; i++) if (c.send({ t: "geometry", id: `v${i}` })) kept++;
  assert.ok(kept > 0 && kept < 1000, `${kept} kept`);
  FakeSocket.made[0].fire("open");
  assert.equal(FakeSocket.made[0].sent.length, kept + 1);
});
