"""The program's window probe (PELMARIN_PROBE) as the tests ask it: one question, one JSON answer.
A module of its own, of the standard library's json and socket alone, since the tests' shell steps
start a Python for each question: the random-input test's modules took four times as long to load
as the question took to ask.
"""
import json
import socket
import time

# How long the program's event loop may take to answer.
ANSWER_SECONDS = 2.0


class Probe:
    """The program's window probe: one question, one JSON answer, within the answer time."""

    def __init__(self, path):
        self.path = path

    def state(self, seconds=ANSWER_SECONDS):
        deadline = time.monotonic() + seconds
        try:
            with socket.socket(socket.AF_UNIX, socket.SOCK_STREAM) as s:
                s.settimeout(seconds)
                s.connect(self.path)
                s.sendall(b"state\n")
                data = b""
                while not data.endswith(b"\n"):
                    s.settimeout(max(0.01, deadline - time.monotonic()))
                    chunk = s.recv(65536)
                    if not chunk:
                        break
                    data += chunk
            if not data.endswith(b"\n"):
                return None
            state = json.loads(data)
            # The program's own classes without their namespace, as its windows are named.
            for w in state["windows"] + state["targets"]:
                w["class"] = w["class"].split("::")[-1]
            return state
        except (OSError, ValueError):
            return None
