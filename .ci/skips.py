#!/usr/bin/env python3
"""The skips of a ctest run say why: reads ctest's JUnit report
(--output-junit) and prints the skipped tests by their reason, the line
after gtest's "Skipped" or the test's own "SKIP: " line. Fails where a
skipped test gives no reason, and where one of the tests named after
--left-out TEXT is not skipped with a reason that holds TEXT (or, for a
test named after more than one, one of them).

    skips.py REPORT.xml [--left-out TEXT TEST...]...
"""
import sys
import xml.etree.ElementTree as ElementTree


def reason(output):
    lines = output.splitlines()
    for i, line in enumerate(lines):
        if line.startswith("SKIP: "):
            return line[len("SKIP: "):].strip()
        if line.endswith(": Skipped") and i + 1 < len(lines) and lines[i + 1].strip():
            return lines[i + 1].strip()
    return ""


def main(argv):
    report, wanted, text = argv[0], {}, None
    for arg in argv[1:]:
        if arg == "--left-out":
            text = None
        elif text is None:
            text = arg
        else:
            wanted.setdefault(arg, []).append(text)
    skipped = {}
    for case in ElementTree.parse(report).getroot().iter("testcase"):
        if case.get("status") == "notrun":
            skipped[case.get("name")] = reason(case.findtext("system-out") or "")
    faults = []
    by_reason = {}
    for name, why in sorted(skipped.items()):
        by_reason.setdefault(why, []).append(name)
        if not why:
            faults.append(f"{name} was skipped without a reason")
    for why, names in sorted(by_reason.items()):
        print(f"  skipped {', '.join(names)}: {why or 'NO REASON GIVEN'}")
    for name, texts in sorted(wanted.items()):
        if name not in skipped:
            faults.append(f"{name} was not skipped")
        elif not any(text in skipped[name] for text in texts):
            faults.append(f"{name} was skipped for another reason than {' or '.join(map(repr, texts))}")
    for fault in faults:
        print(f"FAIL: {fault}", file=sys.stderr)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
