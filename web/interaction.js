// What the page keeps or redoes after every DOM update (full render or patch): scroll offsets,
// the focus the app asks for, and the drags in progress.
import { FocusSync } from "./focus.js";
import { Gestures } from "./pullGestures.js";
import { ScrollMemory } from "./scrollMemory.js";

export class Interaction {
  constructor(root, send) {
    this.scrolls = new ScrollMemory(root);
    this.focus = new FocusSync(root);
    this.gestures = new Gestures(root, send);
  }

  /**
   * Call after each change the app made to the DOM; `changed` as for ScrollMemory.restore,
   * `focusHeard` as the screen says it (see FocusSync.apply).
   */
  afterRender(changed, focusHeard) {
    this.scrolls.restore(changed);
    this.gestures.show();
    this.focus.apply(Number.isInteger(focusHeard) ? focusHeard : undefined);
  }

  /** The device answered a refresh. */
  refreshed(message) {
    this.gestures.refreshed(message);
  }

  /** A new connection: nothing pending survives. */
  reset() {
    this.gestures.reset();
    this.focus.reset();
  }
}
