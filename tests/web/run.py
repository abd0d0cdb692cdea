"""Runs the page's tests: the untouched game (two minutes) beside the others,
each in its own browser. The last line says how many passed and failed.
    /usr/bin/python3 tests/web/run.py build-web/zarnok.html"""

import os
import shutil
import sys
import threading
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))


def main():
    if len(sys.argv) > 1:  # the page to test; the screenshots of failures go beside it
        os.environ["ZARNOK_PAGE"] = sys.argv[1]
        os.environ.setdefault("ZARNOK_WEB_SHOTS", os.path.join(os.path.dirname(sys.argv[1]) or ".", "tests", "shots"))
    # The screenshots of this run only.
    shutil.rmtree(os.environ.get("ZARNOK_WEB_SHOTS", "build-web/tests/shots"), ignore_errors=True)
    suite = unittest.defaultTestLoader.discover(os.path.dirname(os.path.abspath(__file__)), pattern="test_*.py")
    slow, quick = unittest.TestSuite(), unittest.TestSuite()

    def split(tests):
        for test in tests:
            if isinstance(test, unittest.TestSuite):
                split(test)
            else:
                (slow if getattr(test, "slow", False) else quick).addTest(test)
    split(suite)

    results = []

    def run(tests):
        runner = unittest.TextTestRunner(stream=sys.stdout, verbosity=2)
        results.append(runner.run(tests))

    threads = [threading.Thread(target=run, args=(tests,)) for tests in (slow, quick)]
    for thread in threads:
        thread.start()
    for thread in threads:
        thread.join()
    ran = sum(result.testsRun for result in results)
    failed = sum(len(result.failures) + len(result.errors) for result in results)
    print("%d passed, %d failed" % (ran - failed, failed))
    return 1 if failed or ran == 0 else 0


if __name__ == "__main__":
    sys.exit(main())
