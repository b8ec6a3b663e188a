#!/usr/bin/python3
"""Times `zohost pivot` over many distinct row members against SQLite computing the same cells and totals.

usage: bench/pivot/many_members.py [--zohost PATH] [--folder DIR] [FACTS...]     (default: 250000 1000000)

The table is faits (client TEXT, jour DATE, montant REAL): client codes drawn from as many values as there are facts,
dates over ten years. Both sides are whole processes, turn about, median of three; ours must print one line for each of
SQLite's cells. Ratios are ours over SQLite's; growth is each size's time and memory over those of the first size.
Needs Debian's time.
"""
import argparse
import datetime
import os
import random
import sqlite3
import statistics
import subprocess
import sys
import tempfile
import time
from pathlib import Path

MOST_TIME, MOST_MEMORY, MOST_GROWTH = 1.0, 2.0, 4.5

PEER = """import sqlite3, sys
c = sqlite3.connect(sys.argv[1])
cells = 0
for query in ('SELECT client, substr(jour, 1, 4), sum(montant) FROM faits GROUP BY 1, 2',
              'SELECT client, sum(montant) FROM faits GROUP BY 1',
              'SELECT substr(jour, 1, 4), sum(montant) FROM faits GROUP BY 1', 'SELECT sum(montant) FROM faits'):
    cells += len(c.execute(query).fetchall())
print(cells)"""


def make(path, facts):
    """The same table for the same number of facts, every time."""
    if path.exists():
        return
    made = path.with_suffix(".part")
    made.unlink(missing_ok=True)
    generator = random.Random(facts)
    first = datetime.date(2015, 1, 1).toordinal()
    with sqlite3.connect(made) as connection:
        connection.execute("CREATE TABLE faits (client TEXT, jour DATE, montant REAL)")
        connection.executemany("INSERT INTO faits VALUES (?, ?, ?)", (
            (f"C{generator.randrange(facts):07d}", datetime.date.fromordinal(first + generator.randrange(3652)).isoformat(),
             round(generator.uniform(0, 1000), 2)) for _ in range(facts)))
    made.rename(path)


def measure(command, folder):
    """Seconds, peak MiB and what it printed."""
    start = time.perf_counter()
    done = subprocess.run(["time", "-f", "%M", "-o", folder / "peak", *command], capture_output=True, text=True)
    seconds = time.perf_counter() - start
    if done.returncode:
        sys.exit(f"{' '.join(map(str, command))[:80]} failed: {done.stderr.strip()[-200:]}")
    return seconds, int((folder / "peak").read_text()) / 1024, done.stdout


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("facts", nargs="*", type=int, default=[250_000, 1_000_000])
    parser.add_argument("--zohost", default="build/release/zohost")
    parser.add_argument("--folder", type=Path, default=Path(tempfile.gettempdir()) / "zohost-many-members")
    options = parser.parse_args()
    options.folder.mkdir(exist_ok=True)
    zohost = os.path.abspath(options.zohost)
    figures, fine = [], True
    for facts in options.facts:
        database = options.folder / f"faits-{facts}.sqlite"
        make(database, facts)
        ours = [zohost, "pivot", database, "faits", "--row", "client", "--column", "jour:year", "--sum", "montant"]
        theirs = [sys.executable, "-c", PEER, database]
        rounds = [(measure(ours, options.folder), measure(theirs, options.folder)) for _ in range(3)]
        if any(len(o[2].splitlines()) != int(t[2]) for o, t in rounds):
            sys.exit(f"{facts} facts: our cells are not SQLite's")
        (time_ours, memory_ours), (time_theirs, memory_theirs) = (
            (statistics.median(r[side][0] for r in rounds), statistics.median(r[side][1] for r in rounds))
            for side in (0, 1))
        figures.append((time_ours, memory_ours))
        ratios = [("time", time_ours / time_theirs, MOST_TIME), ("memory", memory_ours / memory_theirs, MOST_MEMORY)]
        if len(figures) > 1:
            ratios += [("growth in time", time_ours / figures[0][0], MOST_GROWTH),
                       ("growth in memory", memory_ours / figures[0][1], MOST_GROWTH)]
        print(f"{facts} facts: {time_ours:.2f} s {memory_ours:.0f} MiB, SQLite {time_theirs:.2f} s "
              f"{memory_theirs:.0f} MiB; " + ", ".join(f"{name} {ratio:.2f} (most {most})" for name, ratio, most in ratios))
        fine = fine and all(ratio <= most for _, ratio, most in ratios)
    sys.exit(not fine)


if __name__ == "__main__":
    main()
