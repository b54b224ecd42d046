"""What a check does when what it needs is missing: outside CI it skips (exit
77); under CI (CI set in the environment) it fails, so that a run that could
not test something never passes as green."""
import os
import sys

SKIP = 77


def under_ci():
    return os.environ.get('CI', '') not in ('', '0', 'false')


def skip_or_fail(reason):
    if under_ci():
        print('FAIL: %s (CI is set: this must not be skipped)' % reason)
        sys.exit(1)
    print('skipped: ' + reason)
    sys.exit(SKIP)
