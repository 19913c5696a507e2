import assert from "node:assert/strict";
import { test } from "node:test";
import { luminanceOf } from "../statusBarContrast.js";

test("the status bar reads the colour under it: dark, light, or nothing painted", () => {
  const dark = luminanceOf("rgb(11, 60, 77)"); // the filled main bar
  const light = luminanceOf("rgb(243, 245, 247)"); // the surface
  assert.ok(dark < 0.25 && light > 0.25, `${dark} and ${light}`);
  assert.equal(luminanceOf("rgb(0, 0, 0)"), 0);
  assert.ok(Math.abs(luminanceOf("rgb(255 255 255 / 1)") - 1) < 1e-9, "space syntax");
  for (const nothing of ["rgba(0, 0, 0, 0)", "rgba(11, 60, 77, 0.2)", "rgb(0 0 0 / 10%)", "transparent", "", undefined])
    assert.equal(luminanceOf(nothing), null, String(nothing));
});
