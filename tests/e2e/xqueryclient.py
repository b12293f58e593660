"""The tests' X helper (xquery.c) as Python asks it: one X client, started once, answers the
random-input test's questions about windows after every action, where a program started per
question cost more processor than the program under test.
"""
import os
import select
import subprocess
import time


class XQuery:
    """One e2e_xquery process: a question a line, its answer's lines up to a line "."."""

    def __init__(self, build):
        self.command = [os.path.join(build, "tests", "e2e_xquery")]
        self.process = None
        self.pending = b""

    def ask(self, question, seconds=5.0):
        """The answer's lines, or None when the helper gave none within the seconds (it is then
        started anew for the next question, so that a late answer is not read as that one's)."""
        if self.process is None or self.process.poll() is not None:
            self.process = subprocess.Popen(self.command, stdin=subprocess.PIPE, stdout=subprocess.PIPE)
            self.pending = b""
        deadline = time.monotonic() + seconds
        try:
            os.write(self.process.stdin.fileno(), question.encode() + b"\n")
            while not (self.pending.startswith(b".\n") or b"\n.\n" in self.pending):
                wait = deadline - time.monotonic()
                if wait <= 0 or not select.select([self.process.stdout], [], [], wait)[0]:
                    raise TimeoutError
                chunk = os.read(self.process.stdout.fileno(), 65536)
                if not chunk:
                    raise EOFError
                self.pending += chunk
        except (OSError, EOFError):
            self.close()
            return None
        end = 0 if self.pending.startswith(b".\n") else self.pending.index(b"\n.\n") + 1
        answer, self.pending = self.pending[:end].decode(), self.pending[end + 2:]
        return answer.splitlines()

    def map_state(self, window):
        """A window's map state as xwininfo names it (IsViewable, IsUnviewable, IsUnMapped), gone
        once it is destroyed, unknown when the helper did not answer."""
        answer = self.ask(f"map {window}")
        return answer[0] if answer else "unknown"

    def close(self):
        if self.process is not None:
            self.process.kill()
            self.process.wait()
            self.process = None
