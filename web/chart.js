// Charts: the app lays a chart out (scales, ticks, SVG path data in CSS pixels) and sends it in
// `data-native-spec`; this draws it as SVG inside its host and draws it again only when the
// spec changes. Touches are not handled here: the app's overlay above the chart takes them.

const HOSTS = '.native[data-native-kind="chart"]';
const SVG = "http://www.w3.org/2000/svg";
const drawn = new WeakMap();

function node(name, attrs) {
  const el = document.createElementNS(SVG, name);
  for (const [k, v] of Object.entries(attrs)) if (v !== undefined && v !== null) el.setAttribute(k, String(v));
  return el;
}

const num = (v, fallback = 0) => (Number.isFinite(v) ? v : fallback);

/** The SVG of one spec; null when the spec is not one. */
export function chartSvg(spec) {
  if (!spec || typeof spec !== "object") return null;
  const w = num(spec.w, 1), h = num(spec.h, 1);
  const [px, py, pw, ph] = Array.isArray(spec.plot) ? spec.plot.map((v) => num(v)) : [0, 0, w, h];
  const svg = node("svg", { class: "chart-svg", width: w, height: h, viewBox: `0 0 ${w} ${h}`, "aria-hidden": "true", focusable: "false" });
  svg.setAttribute("data-hvk-keep", "");
  const plot = node("g", { class: "chart-plot", transform: `translate(${px},${py})` });
  for (const m of Array.isArray(spec.marks) ? spec.marks : []) {
    if (!m || typeof m !== "object") continue;
    if (m.k === "area") {
      const el = node("path", { class: "chart-area", d: String(m.d || ""), "fill-opacity": num(m.opacity, 1) });
      el.style.fill = String(m.fill || "");
      plot.appendChild(el);
    } else if (m.k === "line") {
      const el = node("path", { class: "chart-line", d: String(m.d || ""), fill: "none", "stroke-width": num(m.width, 1) });
      if (m.round) {
        el.setAttribute("stroke-linecap", "round");
        el.setAttribute("stroke-linejoin", "round");
      }
      el.style.stroke = String(m.stroke || "");
      plot.appendChild(el);
    } else if (m.k === "point") {
      const dot = node("circle", { class: "chart-point", cx: num(m.x), cy: num(m.y), r: num(m.r, 4) });
      dot.style.fill = String(m.fill || "");
      plot.appendChild(dot);
      if (m.outline) {
        const ring = node("circle", { class: "chart-point-outline", cx: num(m.x), cy: num(m.y), r: Math.max(0, num(m.r, 4) - num(m.outlineWidth) / 2), fill: "none", "stroke-width": num(m.outlineWidth) });
        ring.style.stroke = String(m.outline);
        plot.appendChild(ring);
      }
    } else if (m.k === "rule") {
      const vertical = Number.isFinite(m.x);
      const el = vertical
        ? node("line", { class: "chart-rule", x1: m.x, x2: m.x, y1: 0, y2: ph, "stroke-width": num(m.width, 1) })
        : node("line", { class: "chart-rule", x1: 0, x2: pw, y1: num(m.y), y2: num(m.y), "stroke-width": num(m.width, 1) });
      el.style.stroke = String(m.stroke || "");
      plot.appendChild(el);
    }
  }
  svg.appendChild(plot);
  const xLabels = node("g", { class: "chart-axis chart-axis-x", "font-size": num(spec.xFont, 11) });
  const anchor = spec.xAlign === "start" ? "start" : "middle";
  for (const tick of Array.isArray(spec.x) ? spec.x : []) {
    if (!Array.isArray(tick)) continue;
    const t = node("text", { x: px + num(tick[0]), y: py + ph + num(spec.xFont, 11) + 4, "text-anchor": anchor });
    t.textContent = String(tick[1] ?? "");
    xLabels.appendChild(t);
  }
  svg.appendChild(xLabels);
  const yLabels = node("g", { class: "chart-axis chart-axis-y", "font-size": num(spec.yFont, 11) });
  for (const tick of Array.isArray(spec.y) ? spec.y : []) {
    if (!Array.isArray(tick)) continue;
    const t = node("text", { x: px + pw + 6, y: py + num(tick[0]), "dominant-baseline": "middle", "text-anchor": "start" });
    t.textContent = String(tick[1] ?? "");
    yLabels.appendChild(t);
  }
  svg.appendChild(yLabels);
  return svg;
}

export function syncChart(host) {
  const text = host.dataset.nativeSpec || "";
  const current = host.querySelector(":scope > svg.chart-svg");
  if (current && drawn.get(host) === text) return;
  let spec = null;
  try {
    spec = JSON.parse(text);
  } catch {
    spec = null;
  }
  const svg = chartSvg(spec);
  if (current) current.remove();
  drawn.set(host, text);
  if (svg) host.appendChild(svg);
}

export function syncCharts(root) {
  for (const host of root.querySelectorAll(HOSTS)) syncChart(host);
}
