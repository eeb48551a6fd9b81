#!/usr/bin/python3
"""Start-up benchmark: the shell on the sample disc against a bare frameless
640 x 480 Qt window, both run on one private Xvfb server, alternately. Each
is timed from its start to the line it prints once its main window has
painted the first frame; then it ends. Prints the median times, their ratio
and the peak memory of each, and exits with status 1 when the ratio reaches
its limit.

    startup.py BUILD_DIR [RUNS]"""
import os
import statistics
import subprocess
import sys
import time

# The shell's first frame may take this many times as long as a bare window's.
LIMIT = 1.35

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))


def start_xvfb():
    read_end, write_end = os.pipe()
    server = subprocess.Popen(
        ["Xvfb", "-displayfd", str(write_end), "-screen", "0", "1024x768x24", "-nolisten", "tcp", "-noreset"],
        pass_fds=[write_end], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.close(write_end)
    with os.fdopen(read_end) as pipe:
        number = pipe.readline().strip()
    return server, ":" + number


def run_once(command, cwd, env):
    """Time from the start of the process to its first painted frame."""
    start = time.perf_counter()
    process = subprocess.Popen(command, cwd=cwd, env=env, stdout=subprocess.PIPE,
                               stderr=subprocess.DEVNULL)
    line = process.stdout.readline()
    elapsed = time.perf_counter() - start
    process.stdout.read()
    if process.wait(timeout=60) != 0 or line != b"first frame\n":
        raise RuntimeError(f"{command[0]} did not report its first frame")
    return elapsed


def peak_memory(command, cwd, env):
    """Peak resident size in KiB of one run, measured in a fresh interpreter
    whose only child it is."""
    probe = subprocess.run(
        [sys.executable, "-c",
         "import resource,subprocess,sys;subprocess.run(sys.argv[1:],check=True,"
         "stdout=subprocess.DEVNULL,stderr=subprocess.DEVNULL);"
         "print(resource.getrusage(resource.RUSAGE_CHILDREN).ru_maxrss)"] + command,
        cwd=cwd, env=env, check=True, capture_output=True, text=True)
    return int(probe.stdout.strip())


def main():
    build = os.path.abspath(sys.argv[1])
    runs = int(sys.argv[2]) if len(sys.argv) > 2 else 20
    server, display = start_xvfb()
    env = dict(os.environ, DISPLAY=display, DEMOCD_EXIT_AFTER_FIRST_FRAME="1")
    env.setdefault("XDG_RUNTIME_DIR", "/tmp")
    shell = ([os.path.join(build, "democd")], os.path.join(ROOT, "sample-disc"))
    bare = ([os.path.join(build, "tests", "bench", "democd_bench_bare_window")], ROOT)
    try:
        for command, cwd in (shell, bare):  # warm the caches
            run_once(command, cwd, env)
        times = {"shell": [], "bare": []}
        for _ in range(runs):
            for name, (command, cwd) in (("bare", bare), ("shell", shell)):
                times[name].append(run_once(command, cwd, env))
        peaks = {name: peak_memory(command, cwd, env)
                 for name, (command, cwd) in (("bare", bare), ("shell", shell))}
    finally:
        server.terminate()
        server.wait()
    shell_median = statistics.median(times["shell"])
    bare_median = statistics.median(times["bare"])
    ratio = shell_median / bare_median
    print(f"start-up to first frame, median of {runs}: shell {shell_median * 1000:.1f} ms, "
          f"bare window {bare_median * 1000:.1f} ms, ratio {ratio:.2f} (limit {LIMIT})")
    print(f"peak memory: shell {peaks['shell'] / 1024:.1f} MiB, "
          f"bare window {peaks['bare'] / 1024:.1f} MiB")
    return 0 if ratio < LIMIT else 1


if __name__ == "__main__":
    sys.exit(main())
