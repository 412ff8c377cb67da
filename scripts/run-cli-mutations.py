#!/usr/bin/env python3
"""Runs the melovia command-line tool on mutated files and arguments and checks that it
never hangs, never outgrows its memory, never dies of a signal, and never exits 0 with
output that does not read back (stream output that does not convert back, JSON that does
not parse, a `set` that loses lyrics).

Usage: scripts/run-cli-mutations.py MELOVIA [RUNS] [SEED]
Seeds: fuzz/corpus/* and the demo songs in examples/songs. Findings go to
build/cli-mutations/ (one folder per finding, with the input and the command)."""

import json
import os
import random
import resource
import shutil
import subprocess
import sys
import tempfile
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
TIMEOUT_SECONDS = 10
MEMORY_LIMIT = 1 << 30


def limit_memory():
    resource.setrlimit(resource.RLIMIT_AS, (MEMORY_LIMIT, MEMORY_LIMIT))


class Runner:
    def __init__(self, melovia, findings):
        self.melovia = melovia
        self.findings = findings
        self.runs = 0
        self.failures = []

    def run(self, arguments):
        self.runs += 1
        try:
            done = subprocess.run([self.melovia, *arguments], capture_output=True,
                                  timeout=TIMEOUT_SECONDS, preexec_fn=limit_memory)
        except subprocess.TimeoutExpired:
            return None, b"", b"hang"
        return done.returncode, done.stdout, done.stderr

    def fail(self, kind, arguments, files, detail):
        folder = self.findings / f"{len(self.failures):04d}-{kind}"
        folder.mkdir(parents=True, exist_ok=True)
        for path in files:
            shutil.copy(path, folder / Path(path).name)
        (folder / "command.txt").write_text(" ".join(map(str, arguments)) + "\n" + detail + "\n")
        self.failures.append((kind, arguments, detail))

    def check(self, arguments, files):
        """Runs once; reports a hang, a signal or a memory blow-up. Returns (status, out)."""
        status, out, err = self.run(arguments)
        if status is None:
            self.fail("hang", arguments, files, "")
        elif status < 0:
            self.fail("signal", arguments, files, f"signal {-status}\n{err[-2000:]!r}")
        elif b"bad_alloc" in err or b"std::length_error" in err:
            self.fail("memory", arguments, files, err[-2000:].decode(errors="replace"))
        return status, out


def mutate(data, rng, donors):
    data = bytearray(data)
    for _ in range(rng.randint(1, 8)):
        choice = rng.randrange(9)
        position = rng.randrange(len(data) + 1)
        if choice == 0 and data:
            data[min(position, len(data) - 1)] ^= 1 << rng.randrange(8)
        elif choice == 1:
            data[position:position] = bytes([rng.choice([0, 0xFF, 0x7F, 0x80, 0x0A, 0x0D,
                                                         0x2D, 0x3D, 0x23, 0x27])])
        elif choice == 2 and data:
            del data[position:position + rng.randint(1, 16)]
        elif choice == 3:
            data = data[:position]
        elif choice == 4 and data:
            chunk = data[position:position + rng.randint(1, 64)]
            data[position:position] = chunk * rng.randint(1, 64)
        elif choice == 5 and len(data) >= 4:
            value = rng.choice([0x7FFFFFFF, 0xFFFFFFFF, 0x80000000, 0x10000, 0])
            data[min(position, len(data) - 4):min(position, len(data) - 4) + 4] = \
                value.to_bytes(4, "little")
        elif choice == 6:
            donor = rng.choice(donors)
            start = rng.randrange(len(donor) + 1)
            data[position:position] = donor[start:start + rng.randint(1, 128)]
        elif choice == 7:
            data[position:position] = rng.choice(
                ["\u00e4".encode(), "\U0001F600".encode(), b"\xed\xa0\x80", b"\xef\xbb\xbf",
                 b"\xff\xfe", b"\xfe\xff", b"#Title=", b"---\r\n", b"\x1b[2J"])
        elif choice == 8 and data:
            data[min(position, len(data) - 1)] = rng.randrange(256)
    return bytes(data)


def lyrics_text(out):
    return [line.split(b"\t", 1)[-1] for line in out.split(b"\n")]


def reads_back_as_json(out):
    try:
        json.loads(out.decode("utf-8"))
        return True
    except (UnicodeDecodeError, ValueError):
        return False


class Targets:
    def __init__(self, runner, work):
        self.runner = runner
        self.work = work

    def write(self, name, data):
        path = self.work / name
        path.write_bytes(data)
        return path

    def stream(self, data, direction):
        source = self.write("input.bin" if direction == "to-text" else "input.txt", data)
        status, out = self.runner.check(["stream", direction, source], [source])
        if status != 0:
            return
        back = "to-binary" if direction == "to-text" else "to-text"
        converted = self.write("converted", out)
        status_back, out_back = self.runner.check(["stream", back, converted], [source])
        if status_back != 0:
            self.runner.fail("no-read-back", ["stream", direction, source], [source],
                             f"the {direction} output does not convert back ({back})")
            return
        again = self.write("again", out_back)
        status_again, out_again = self.runner.check(["stream", direction, again], [source])
        if status_again != 0 or out_again != out:
            self.runner.fail("unstable", ["stream", direction, source], [source],
                             "a second round trip gives another result")

    def json_command(self, command, data, name, extra=()):
        source = self.write(name, data)
        arguments = [command, source, *extra]
        status, out = self.runner.check(arguments, [source])
        if status == 0 and not reads_back_as_json(out):
            self.runner.fail("bad-json", arguments, [source], out[:2000].decode(errors="replace"))

    def song_set(self, data):
        song = self.write("Song.sng", data)
        status_before, lyrics_before = self.runner.check(["lyrics", song], [song])
        status, _ = self.runner.check(["set", song, "Title=Mutant"], [song])
        after = song.read_bytes()
        if status != 0:
            if after != data:
                self.runner.fail("changed-on-failure", ["set", song, "Title=Mutant"], [song], "")
            return
        song_copy = self.write("original.sng", data)
        status_after, lyrics_after = self.runner.check(["lyrics", song], [song_copy])
        # Only the text counts: the write-back may settle the language count, and with it
        # the colouring roles in the first column.
        if status_before == 0 and (status_after != 0 or
                                   lyrics_text(lyrics_after) != lyrics_text(lyrics_before)):
            self.runner.fail("lyrics-lost", ["set", "Song.sng", "Title=Mutant"], [song_copy], "")

    def scan(self, data):
        folder = self.work / "songs"
        shutil.rmtree(folder, ignore_errors=True)
        folder.mkdir()
        (folder / "Song.sng").write_bytes(data)
        status, out = self.runner.check(["scan", folder, "--json"], [folder / "Song.sng"])
        if status == 0 and not reads_back_as_json(out):
            self.runner.fail("bad-json", ["scan", folder, "--json"], [folder / "Song.sng"],
                             out[:2000].decode(errors="replace"))


ARGUMENT_VALUES = ["", "-1", "0", "1", "999999999999999999999", "abc", "2x", " 3", "0x10",
                   "1e3", "--json", "=", "Title", "Title=", "=x", "Nope=1", "\u00e4=1",
                   "12:34", ":", "1:", ":1", "-5:-5", "de", "en", "xx", ",", "Title,,Nope"]


def is_language_count(value):
    return value.isdigit() and value.isascii() and 0 <= int(value) <= 4


def mutated_arguments(rng, song, folder):
    """A command line with an option value or shape no one should pass, and whether the
    tool must refuse it (exit non-zero)."""
    out = str(folder.parent / "out.xls")
    shapes = [
        (lambda v: ["lyrics", song, "--lang-count", v], lambda v: not is_language_count(v)),
        (lambda v: ["lyrics", song, v], lambda v: v != ""),
        (lambda v: ["show", song, v], lambda v: v not in ("--json",)),
        (lambda v: ["set", song, "--if-unchanged", v, "Title=x"], lambda v: True),
        (lambda v: ["set", song, v], lambda v: not v.startswith("Title=")),
        (lambda v: ["scan", folder, v], lambda v: v != "--json"),
        (lambda v: ["search", folder, v, "--lyrics"], lambda v: False),
        (lambda v: ["duplicates", folder, v], lambda v: v != "--json"),
        (lambda v: ["stream", v, song], lambda v: True),
        (lambda v: ["export", folder, out, "--columns", v], lambda v: v != "Title"),
        (lambda v: ["export", folder, out, "--language", v], lambda v: v not in ("de", "en")),
    ]
    make, must_fail = rng.choice(shapes)
    value = rng.choice(ARGUMENT_VALUES)
    return make(value), must_fail(value)


def main():
    melovia = sys.argv[1]
    total = int(sys.argv[2]) if len(sys.argv) > 2 else 3000
    rng = random.Random(int(sys.argv[3]) if len(sys.argv) > 3 else 1)
    findings = ROOT / "build" / "cli-mutations"
    shutil.rmtree(findings, ignore_errors=True)
    runner = Runner(melovia, findings)
    corpus = ROOT / "fuzz" / "corpus"
    binaries = [p.read_bytes() for p in (corpus / "binary_reader").iterdir()]
    texts = [p.read_bytes() for p in (corpus / "text_parser").iterdir()]
    schedules = [p.read_bytes() for p in (corpus / "schedule_loader").iterdir()]
    songs = [p.read_bytes() for p in (ROOT / "examples" / "songs").rglob("*.sng")]
    donors = binaries + texts + schedules + songs
    counts = {}
    with tempfile.TemporaryDirectory(prefix="melovia-mutations-") as temporary:
        work = Path(temporary)
        targets = Targets(runner, work)
        jobs = [
            ("stream to-text", lambda: targets.stream(mutate(rng.choice(binaries), rng, donors),
                                                      "to-text")),
            ("stream to-binary", lambda: targets.stream(mutate(rng.choice(texts), rng, donors),
                                                        "to-binary")),
            ("schedule", lambda: targets.json_command(
                "schedule", mutate(rng.choice(schedules), rng, donors), "plan.col")),
            ("show --json", lambda: targets.json_command(
                "show", mutate(rng.choice(songs), rng, donors), "Show.sng", ["--json"])),
            ("set", lambda: targets.song_set(mutate(rng.choice(songs), rng, donors))),
            ("scan --json", lambda: targets.scan(mutate(rng.choice(songs), rng, donors))),
        ]
        song = targets.write("Plain.sng", songs[0])
        folder = work / "plain"
        folder.mkdir()
        (folder / "Plain.sng").write_bytes(songs[0])
        for number in range(total):
            if number % 7 == 6:
                arguments, must_fail = mutated_arguments(rng, song, folder)
                status, _ = runner.check(arguments, [])
                if must_fail and status == 0:
                    runner.fail("accepted", arguments, [], "exit 0 on an argument it cannot use")
                counts["arguments"] = counts.get("arguments", 0) + 1
                continue
            name, job = jobs[number % len(jobs)]
            job()
            counts[name] = counts.get(name, 0) + 1
    print(f"{runner.runs} runs of melovia over {total} mutated inputs")
    for name, count in sorted(counts.items()):
        print(f"  {name}: {count}")
    print(f"{len(runner.failures)} findings" + (f" in {findings}" if runner.failures else ""))
    for kind, arguments, detail in runner.failures[:20]:
        print(f"  {kind}: {' '.join(map(str, arguments))} {detail.splitlines()[0] if detail else ''}")
    return 1 if runner.failures else 0


if __name__ == "__main__":
    sys.exit(main())
