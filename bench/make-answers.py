#!/usr/bin/env python3
"""Writes N random answer files into a folder, as the program saves them.
   bench/make-answers.py N FOLDER"""
import os
import random
import re
import sys

here = os.path.dirname(os.path.abspath(__file__))
source = open(os.path.join(here, "..", "src", "questionnaire", "itembank.cpp"), encoding="utf-8").read()
# The pairs' types, from the first item list; the lists share them.
body = source[source.index("void eestimees"):]
body = body[:body.index("\n}\n")]
pairs = [(int(a), int(b)) for a, b in re.findall(r"addpair\(pairs, (\d+), \".*?\", (\d+),", body)]
assert len(pairs) == 42, len(pairs)

count, folder = int(sys.argv[1]), sys.argv[2]
os.makedirs(folder, exist_ok=True)
rng = random.Random(11)
for n in range(count):
    lines = []
    for i, (a, b) in enumerate(pairs, 1):
        lines.append(f"{i},{a}," if rng.random() < 0.5 else f"{i},,{b}")
    with open(os.path.join(folder, f"vastus{n:05d}.txt"), "w", newline="") as f:
        f.write("\r\n".join(lines) + "\r\n")
