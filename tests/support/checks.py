"""What the Python tests share: each counts its checks, prints every
failure as it comes, and ends with a line of the counts and its status."""
import sys


class Checks:
    """Counts checks, prints each failure, and ends the test with its status."""

    def __init__(self, name):
        self.name = name
        self.passed = 0
        self.failed = 0

    def check(self, ok, what):
        if ok:
            self.passed += 1
        else:
            self.failed += 1
            print(f"FAIL: {what}")
        return ok

    def finish(self):
        print(f"{self.name}: {self.passed} passed, {self.failed} failed")
        sys.exit(1 if self.failed else 0)
