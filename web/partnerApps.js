// The panel's "Other apps" section: the apps installed on the device (what the app may open), the
// addresses the app opened, and the TWINT app, which asks the bank for consent with an app-to-app
// OAuth request (PKCE S256) and shows the answers the app hands back to it. The device keeps the
// list of installed apps; this only shows it and passes changes on.

/** The apps the device knows, with the URL schemes each opens. */
export const KNOWN_APPS = [
  { id: "phone", name: "Phone", schemes: ["tel"] },
  { id: "mail", name: "Mail", schemes: ["mailto"] },
  { id: "settings", name: "Settings", schemes: ["app-settings"] },
  { id: "browser", name: "Browser", schemes: ["http", "https"] },
  { id: "cardmanager", name: "Card Manager", schemes: ["cardmanager"] },
  { id: "twint", name: "TWINT", schemes: ["twint-issuer1", "twint-extended"] },
];

/** The TWINT app's own answer schemes. */
export const TWINT_SCHEMES = KNOWN_APPS.find((app) => app.id === "twint").schemes;
export const TWINT_CLIENT_ID = "twint-app";
/** The scheme under which the bank's app is opened. */
export const BANK_APP_SCHEME = "hvkdemo";
export const SCOPE_HOST = "scopes.twint.demo.invalid";

/** The scope text of a kind ("registration", "pin-reset", ...); "openid" alone for "generic". */
export function scopeText(kind) {
  return kind === "generic" ? "openid" : `openid https://${SCOPE_HOST}/scopes/${kind}`;
}

/** base64url without padding of bytes. */
export function base64Url(bytes) {
  let text = "";
  for (const byte of bytes) text += String.fromCharCode(byte);
  return btoa(text).replace(/=+$/, "").replace(/\+/g, "-").replace(/\//g, "_");
}

/** A new code verifier: 32 random bytes, base64url (43 characters). */
export function codeVerifier(random = (n) => crypto.getRandomValues(new Uint8Array(n))) {
  return base64Url(random(32));
}

/** The S256 code challenge of a verifier (RFC 7636, 4.2). */
export async function codeChallenge(verifier) {
  const digest = await crypto.subtle.digest("SHA-256", new TextEncoder().encode(verifier));
  return base64Url(new Uint8Array(digest));
}

/**
 * The request URL: each present parameter percent-encoded (a space is %20, never "+"), in the
 * order of the fields. A parameter whose value is null is left out.
 */
export function twintRequestURL(parameters, appScheme = BANK_APP_SCHEME) {
  const order = ["client_id", "response_type", "redirect_uri", "state", "scope", "code_challenge", "code_challenge_method"];
  const query = order
    .filter((name) => parameters[name] !== null && parameters[name] !== undefined)
    .map((name) => `${name}=${encodeURIComponent(parameters[name])}`)
    .join("&");
  return `${appScheme}://twint?${query}`;
}

/** Whether `url` (a text) is an address of the TWINT app. */
export function isTwintAddress(url) {
  try {
    return TWINT_SCHEMES.includes(new URL(url).protocol.slice(0, -1));
  } catch {
    return false;
  }
}

/** What an answer to the TWINT app says: its code or its error, and its state. */
export function readTwintAnswer(url, expectedState) {
  let parsed;
  try {
    parsed = new URL(url);
  } catch {
    return { kind: "unreadable", url };
  }
  // The query is read as the app writes it: "%20" and "%2B" decode, a "+" stays a "+".
  const items = new Map();
  for (const part of parsed.search.replace(/^\?/, "").split("&")) {
    if (!part) continue;
    const equals = part.indexOf("=");
    const decode = (text) => {
      try {
        return decodeURIComponent(text);
      } catch {
        return text;
      }
    };
    const name = decode(equals < 0 ? part : part.slice(0, equals));
    if (!items.has(name)) items.set(name, equals < 0 ? null : decode(part.slice(equals + 1)));
  }
  const state = items.get("state") ?? null;
  const base = { url, state, stateMatches: expectedState !== undefined && state === expectedState };
  if (items.has("code")) return { ...base, kind: "code", code: items.get("code") ?? "" };
  if (items.has("error")) return { ...base, kind: "error", error: items.get("error") ?? "", description: items.get("error_description") ?? "" };
  return { ...base, kind: "other" };
}

function el(tag, props = {}, children = []) {
  const node = document.createElement(tag);
  for (const [key, value] of Object.entries(props)) {
    if (key === "class") node.className = value;
    else if (key === "text") node.textContent = value;
    else if (key.startsWith("on")) node.addEventListener(key.slice(2), value);
    else node.setAttribute(key, value);
  }
  for (const child of children) node.append(child);
  return node;
}

export class PartnerApps {
  constructor({ root, send }) {
    this.root = root;
    this.send = send;
    this.q = (selector) => root.querySelector(selector);
    this.schemes = [];
    this.requests = new Map(); // state → verifier of the requests sent
    this.renderApps();
    this.q("#twint-send").addEventListener("click", () => this.sendRequest());
  }

  error(text) {
    this.q("#twint-error").textContent = text;
  }

  renderApps() {
    const list = this.q("#apps-installed");
    list.replaceChildren(
      ...KNOWN_APPS.map((app) => {
        const box = el("input", { type: "checkbox", "data-testid": `app-${app.id}`, "data-app": app.id });
        box.addEventListener("change", () => this.changeApps());
        return el("li", {}, [el("label", { class: "panel-check" }, [box, ` ${app.name} (${app.schemes.join(", ")})`])]);
      }),
    );
  }

  // {"t":"installed-apps","schemes":[...]}
  show(message) {
    this.schemes = Array.isArray(message.schemes) ? message.schemes.filter((s) => typeof s === "string") : [];
    for (const box of this.root.querySelectorAll("input[data-app]")) {
      const app = KNOWN_APPS.find((a) => a.id === box.dataset.app);
      box.checked = app.schemes.every((scheme) => this.schemes.includes(scheme));
    }
  }

  changeApps() {
    const known = new Set(KNOWN_APPS.flatMap((app) => app.schemes));
    const schemes = this.schemes.filter((scheme) => !known.has(scheme));
    for (const box of this.root.querySelectorAll("input[data-app]:checked"))
      schemes.push(...KNOWN_APPS.find((a) => a.id === box.dataset.app).schemes);
    if (!this.send({ t: "installed-apps-set", schemes })) this.error("Not connected to the device.");
  }

  /** Every address the app opened goes to the outbox; the TWINT app's go to the TWINT app too. */
  opened(url) {
    const text = String(url ?? "");
    this.q("#apps-outbox-empty").hidden = true;
    this.q("#apps-outbox").prepend(el("li", { class: "sa-item apps-opened", "data-testid": "app-opened", text }));
    if (!isTwintAddress(text)) return false;
    this.receive(text);
    return true;
  }

  receive(url) {
    const answer = readTwintAnswer(url, this.requests.has(this.stateOf(url)) ? this.stateOf(url) : undefined);
    const lines = [];
    if (answer.kind === "code") lines.push(["Authorization code", answer.code]);
    else if (answer.kind === "error") lines.push(["Error", `${answer.error}: ${answer.description}`]);
    else lines.push(["Answer", url]);
    if (answer.state !== null && answer.state !== undefined)
      lines.push(["State", `${answer.state} ${answer.stateMatches ? "(matches a request)" : "(matches no request)"}`]);
    const item = el("li", { class: `sa-item twint-answer twint-answer-${answer.kind}`, "data-testid": "twint-answer", "data-kind": answer.kind }, [
      ...lines.map(([label, value]) => el("span", {}, [el("strong", { text: `${label}: ` }), value])),
    ]);
    this.q("#twint-answers-empty").hidden = true;
    this.q("#twint-answers").prepend(item);
  }

  stateOf(url) {
    return readTwintAnswer(url).state;
  }

  async sendRequest() {
    this.error("");
    const verifier = codeVerifier();
    const challenge = await codeChallenge(verifier);
    let state = this.q("#twint-state").value;
    if (state === "") state = base64Url(crypto.getRandomValues(new Uint8Array(9)));
    const leaveOut = this.q("#twint-leave-out").value;
    const parameters = {
      client_id: TWINT_CLIENT_ID,
      response_type: "code",
      redirect_uri: this.q("#twint-redirect").value,
      state,
      scope: scopeText(this.q("#twint-scope").value),
      code_challenge: challenge,
      code_challenge_method: "S256",
    };
    if (leaveOut) parameters[leaveOut] = null;
    this.requests.set(state, verifier);
    const url = twintRequestURL(parameters);
    this.q("#twint-last-request").textContent = url;
    if (!this.send({ t: "open-in-app", url })) this.error("Not connected to the device.");
  }
}
