// The page's one script: the bundle is built from this entry, in this order. The socket opens
// first; the symbol sheet is built while the first screen is on its way.
import "./device.js";
import "./symbols.js";
