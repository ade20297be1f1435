"""One run of a BASIC program in PC-BASIC, for the tests that read back
what it showed: TEXT written as T.BAS in a folder of the case's own and
run there, to SYSTEM, with no window, bounded in time. PC-BASIC keeps its
settings under HOME, so HOME and the XDG folders are the case's folder
too. Its statements' sleep(0), which only yield, are left out."""
import os
import subprocess

# The arguments as pcbasic's own.
PCBASIC = """import sys, time
sleep = time.sleep
time.sleep = lambda seconds: None if seconds == 0 else sleep(seconds)
import pcbasic
sys.argv[0] = "pcbasic"
sys.exit(pcbasic.main())
"""


def run_pcbasic(folder, text, seconds, tool=""):
    """Runs TEXT in FOLDER, for SECONDS at most, with the PC-BASIC whose
    source tree TOOL names (the system's where it is empty): answers the
    finished process, its output captured."""
    with open(os.path.join(folder, "T.BAS"), "w", newline="") as f:
        f.write(text)
    env = dict(os.environ, HOME=folder, XDG_CONFIG_HOME=os.path.join(folder, ".config"),
               XDG_DATA_HOME=os.path.join(folder, ".local", "share"), XDG_STATE_HOME=os.path.join(folder, ".state"),
               XDG_CACHE_HOME=os.path.join(folder, ".cache"))
    if tool:
        env["PYTHONPATH"] = tool
    return subprocess.run(["timeout", "-k", "5", str(seconds), "/usr/bin/python3", "-c", PCBASIC, "T.BAS", "-n", "--quit"],
                          cwd=folder, stdin=subprocess.DEVNULL, capture_output=True, env=env)
