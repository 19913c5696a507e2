#!/usr/bin/env python3
"""Where a build's time went, from ninja's log: seconds per target (compiles, precompiled headers,
links), and per module the compile seconds per thousand lines of its sources and tests.

    scripts/build_times.py [build folder, default build/debug]

The log holds wall times of each step; run the build alone on a quiet machine (e.g. under
`taskset -c 0,1`) for figures that add up to the build's own time."""
import collections
import os
import subprocess
import sys

build = sys.argv[1] if len(sys.argv) > 1 else "build/debug"
root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))

# The last entry of each output counts (ninja appends on every run).
steps = {}
with open(os.path.join(build, ".ninja_log")) as log:
    for line in log:
        if line.startswith("#"):
            continue
        start, end, _, output, _ = line.rstrip("\n").split("\t")
        steps[output] = (int(end) - int(start)) / 1000

def target_of(output):
    if "CMakeFiles/" in output and ".dir/" in output:
        return output.split("CMakeFiles/")[1].split(".dir/")[0]
    return os.path.basename(output)

def kind_of(output):
    if output.endswith(".pch"):
        return "pch"
    if output.endswith(".o"):
        return "compile"
    return "link"

per_target = collections.defaultdict(lambda: collections.Counter())
for output, seconds in steps.items():
    per_target[target_of(output)][kind_of(output)] += seconds

total = sum(steps.values())
print(f"{'target':40} {'compile':>8} {'pch':>6} {'link':>6} {'share':>6}")
for target, kinds in sorted(per_target.items(), key=lambda item: -sum(item[1].values())):
    whole = sum(kinds.values())
    if whole < 1:
        continue
    print(f"{target:40} {kinds['compile']:8.0f} {kinds['pch']:6.0f} {kinds['link']:6.0f} {100 * whole / total:5.1f}%")
print(f"{'all steps':40} {total:8.0f} s")

# Modules: the top folders (and platform/<layer>) with their lines of C++.
def lines(paths):
    count = 0
    for path in paths:
        try:
            with open(os.path.join(root, path), "rb") as f:
                count += f.read().count(b"\n")
        except OSError:
            pass
    return count

files = subprocess.run(["git", "-C", root, "ls-files", "*.cpp", "*.h"], capture_output=True, text=True).stdout.split()
modules = collections.defaultdict(lambda: {"src": [], "tests": []})
for path in files:
    parts = path.split("/")
    module = "/".join(parts[:2]) if parts[0] == "platform" else parts[0]
    modules[module]["tests" if "/tests/" in path else "src"].append(path)

def seconds_of(module):
    name = module.split("/")[-1]
    names = {"HVK": ("hvk",)}.get(name, (name,))
    src = tests = 0.0
    for target, kinds in per_target.items():
        base = target
        for suffix in ("_header_check",):
            if target.endswith(suffix):
                base = target[: -len(suffix)]
        if any(base == n or base.startswith(n + "_") or base == "fuzz_" + n + "_replay" for n in names) or (
            name == "HVK" and target.startswith("hvk")
        ):
            seconds = kinds["compile"] + kinds["pch"]
            if target.endswith("_tests"):
                tests += seconds
            else:
                src += seconds
    return src, tests

print()
print(f"{'module':28} {'kloc':>6} {'test kloc':>9} {'src s':>7} {'test s':>7} {'s/kloc':>7} {'test s/kloc':>11}")
for module in sorted(modules):
    src_lines = lines(modules[module]["src"]) / 1000
    test_lines = lines(modules[module]["tests"]) / 1000
    src, tests = seconds_of(module)
    if src + tests < 1:
        continue
    print(f"{module:28} {src_lines:6.1f} {test_lines:9.1f} {src:7.0f} {tests:7.0f} "
          f"{src / src_lines if src_lines else 0:7.1f} {tests / test_lines if test_lines else 0:11.1f}")
