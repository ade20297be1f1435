#!/usr/bin/env python3
"""The skips of a ctest run say why. Reads ctest's JUnit report
(--output-junit), or what ctest printed together with its
Testing/Temporary/LastTest.log, and prints the skipped tests by their
reason: the line after gtest's "Skipped", or the test's own "SKIP: " line.
Fails where a skipped test gives no reason, and where one of the tests
named after --left-out TEXT is not skipped with a reason that holds TEXT
(or, for a test named after more than one, one of them).

    skips.py REPORT.xml [--left-out TEXT TEST...]...
    skips.py --printed CTEST_OUTPUT LASTTEST_LOG [--left-out TEXT TEST...]...
"""
import re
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


def skipped_in_report(report):
    return {case.get("name"): reason(case.findtext("system-out") or "")
            for case in ElementTree.parse(report).getroot().iter("testcase")
            if case.get("status") == "notrun"}


def skipped_in_printed(printed, log):
    names = re.findall(r"Test +#\d+: (\S+) \.*\s*\*\*\*Skipped", open(printed, errors="replace").read())
    outputs = dict(re.findall(r"^\d+/\d+ Test: (\S+)\n.*?^Output:\n-+\n(.*?)^<end of output>",
                              open(log, errors="replace").read(), re.M | re.S))
    return {name: reason(outputs.get(name, "")) for name in names}


def main(argv):
    if argv[0] == "--printed":
        skipped, rest = skipped_in_printed(argv[1], argv[2]), argv[3:]
    else:
        skipped, rest = skipped_in_report(argv[0]), argv[1:]
    wanted, text = {}, None
    for arg in rest:
        if arg == "--left-out":
            text = None
        elif text is None:
            text = arg
        else:
            wanted.setdefault(arg, []).append(text)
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
