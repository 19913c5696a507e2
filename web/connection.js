// The WebSocket to the device, reopened with growing pauses when it closes.
const FIRST_RETRY_MS = 250;
const LAST_RETRY_MS = 5000;
const EARLY_LIMIT = 200; // messages kept for the first socket

/** The pause before retry number `attempt` (0-based): doubling, capped, with some jitter. */
export function retryDelay(attempt, random = Math.random) {
  const base = Math.min(LAST_RETRY_MS, FIRST_RETRY_MS * 2 ** Math.min(attempt, 10));
  return Math.round(base * (0.8 + 0.4 * random()));
}

export class Connection {
  constructor({ url, onOpen, onMessage, onClose }) {
    this.url = url;
    this.onOpen = onOpen;
    this.onMessage = onMessage;
    this.onClose = onClose;
    this.socket = null;
    this.attempt = 0;
    // What the user did on the document's own screen before the first socket was up: sent once it
    // is, after the hello. A socket that closes first leaves no screen they belong to.
    this.early = [];
    this.first = true; // no socket has opened or closed yet
  }

  open() {
    const socket = new WebSocket(this.url);
    this.socket = socket;
    socket.addEventListener("open", () => {
      this.attempt = 0;
      this.first = false;
      this.onOpen();
      for (const message of this.early.splice(0)) this.send(message);
    });
    socket.addEventListener("message", (ev) => {
      if (typeof ev.data !== "string") return;
      let message;
      try {
        message = JSON.parse(ev.data);
      } catch {
        console.warn("device: a message that is not JSON was ignored");
        return;
      }
      if (message && typeof message === "object" && typeof message.t === "string") this.onMessage(message);
    });
    socket.addEventListener("close", () => {
      if (this.socket !== socket) return;
      this.socket = null;
      this.first = false;
      this.early = [];
      const delay = retryDelay(this.attempt++);
      this.onClose(delay);
      setTimeout(() => this.open(), delay);
    });
  }

  get isOpen() {
    return this.socket?.readyState === WebSocket.OPEN;
  }

  /**
   * Sends when connected. Before the first socket is up the message waits for it (the document's
   * screen takes taps at once); while reconnecting events are dropped (the app renders afresh).
   */
  send(message) {
    if (!this.isOpen) {
      if (!this.first || this.early.length >= EARLY_LIMIT) return false;
      this.early.push(message);
      return true;
    }
    this.socket.send(JSON.stringify(message));
    return true;
  }
}
