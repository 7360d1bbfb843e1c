# gdb's half of scripts/key-road: counts, while the Alignment pane handles a key, the calls of
# the functions in KEY_ROAD_COUNT, and prints the call chain from the key to the first call of
# each function in KEY_ROAD_TRACE: its frames in the program's own sources, the runs of frames
# in one file (stays) and the distinct files. The build's debug information names no
# arguments, so a message sink's calls are counted, not its notices.
import collections
import os
import gdb

SRC = os.environ.get("KEY_ROAD_SRC", "/src/")
KEY = "CContigAlignmentView::keyPressEvent"
COUNT = [s for s in os.environ.get("KEY_ROAD_COUNT", "").split(",") if s]
TRACE = [s for s in os.environ.get("KEY_ROAD_TRACE", "").split(",") if s]
counts = collections.Counter()


def chain():
    frames = []
    f = gdb.newest_frame()
    while f is not None:
        sal = f.find_sal()
        name = f.name() or "?"
        path = sal.symtab.fullname() if sal.symtab else ""
        frames.append((name, path, sal.line))
        if KEY in name:
            return frames
        f = f.older()
    return None


class Count(gdb.Breakpoint):
    def stop(self):
        if chain() is not None:
            counts[self.location] += 1
        return False


class Trace(gdb.Breakpoint):
    done = False

    def stop(self):
        if self.done:
            return False
        frames = chain()
        if frames is None:
            return False
        self.done = True
        own = [(n, p[p.index(SRC) + 1:], l) for n, p, l in reversed(frames) if SRC in p]
        files, stays, last = [], 0, None
        for n, p, l in own:
            if p != last:
                stays += 1
                last = p
            if p not in files:
                files.append(p)
        print("=== chain to %s: %d frames, %d in src, %d stays, %d files" %
              (self.location, len(frames), len(own), stays, len(files)))
        for n, p, l in own:
            print("    %s:%d  %s" % (p, l, n.split("(")[0]))
        return False


for spec in COUNT:
    Count(spec, internal=False)
for spec in TRACE:
    Trace(spec, internal=False)


def report(event):
    print("=== calls while the pane handled the key:")
    for spec in sorted(counts):
        print("    %-60s %d" % (spec, counts[spec]))
    for spec in COUNT:
        if spec not in counts:
            print("    %-60s 0" % spec)


gdb.events.exited.connect(report)
