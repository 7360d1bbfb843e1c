#!/usr/bin/env python3
"""Runs a test program's planted outcomes as a group of cases, as CTest runs them.

    planted_outcomes_test.py PROGRAM CMAKE QV_TEST_GROUPS_CMAKE WORK_FOLDER

PROGRAM's cases pass, skip, fail, leave a message box or a dialog unanswered, answer a dialog
slowly, show a moving progress or leave a window, a pressed button, text and settings behind, as
QV_PLANTED_OUTCOMES asks. In a group, a case that skips names itself with its reason and the
process exits with the status CTest reads as skipped; one that fails wins over one that skips; an
unanswered box or dialog fails its case with its title within seconds, while one a test's answer
works in or one whose progress moves is left to it; a case that leaves a window open or a button
pressed fails, naming them, and the case after it starts clean; a filter that matches no case
fails. Last, the CTest script that cmake/QvTestGroups.cmake writes for PROGRAM gives every test,
grouped or alone, the timeout and the skipped status.
"""

import os
import re
import shutil
import subprocess
import sys

SKIPPED_STATUS = 77
TIMEOUT = 240
# Seconds a run may take here: an unanswered box waits two seconds for its answer.
RUN_LIMIT = 60
ALL = "PlantedOutcomes.*"
LEFT_BEHIND = ":".join("PlantedOutcomes." + case for case in [
    "LeavesAWindowOpenWhenAsked", "LeavesAButtonPressedWhenAsked",
    "LeavesTextAndSettingsWhenAsked", "StartsClean"])
PASS_AND_SKIP = "PlantedOutcomes.Passes:PlantedOutcomes.SkipsWhenAsked"


def run(program, cases, planted):
    environment = dict(os.environ, QV_PLANTED_OUTCOMES=planted)
    result = subprocess.run([program, f"--gtest_filter={cases}"], env=environment,
                            stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True,
                            timeout=RUN_LIMIT, check=False)
    return result.returncode, result.stdout


def main(program, cmake, groups_script, work):
    failures = []

    def expect(name, cases, planted, status, holds=(), lacks=()):
        code, output = run(program, cases, planted)
        wrong = [f"exit {code}, expected {status}"] if code != status else []
        wrong += [f"no '{text}' in the output" for text in holds if text not in output]
        wrong += [f"'{text}' in the output" for text in lacks if text in output]
        if wrong:
            failures.append(f"{name}: {'; '.join(wrong)}:\n{output}")

    skipped_line = ("Skipped case: PlantedOutcomes.SkipsWhenAsked: "
                    "the planted tool is not installed")
    expect("every case passes", ALL, "", 0, lacks=["Skipped case:"])
    expect("a case skips in a group", PASS_AND_SKIP, "skip", SKIPPED_STATUS,
           holds=[skipped_line, "[       OK ] PlantedOutcomes.Passes"])
    expect("a case skips alone", "PlantedOutcomes.SkipsWhenAsked", "skip", SKIPPED_STATUS,
           holds=[skipped_line])
    expect("a case fails beside one that skips", ALL, "skip fail", 1,
           holds=["the planted failure"], lacks=["Skipped case:"])
    expect("a message box nothing answers", ALL, "box", 1,
           holds=['a modal window waited with nothing to answer it: "Planted": '
                  "The planted start-up error.",
                  "[  FAILED  ] PlantedOutcomes.LeavesABoxUnansweredWhenAsked"])
    expect("a dialog nothing answers", ALL, "dialog", 1,
           holds=['a modal window waited with nothing to answer it: "Planted Settings" (QDialog)',
                  "[  FAILED  ] PlantedOutcomes.LeavesADialogUnansweredWhenAsked",
                  "[       OK ] PlantedOutcomes.StartsClean"])
    expect("a dialog a test's answer works in, a progress that moves",
           "PlantedOutcomes.AnswersADialogSlowlyWhenAsked:"
           "PlantedOutcomes.ShowsMovingProgressWhenAsked",
           "answered", 0, lacks=["waited with nothing to answer it"])
    # In the order of registration: the cases that leave things behind, then the clean start.
    expect("state left behind", LEFT_BEHIND, "leave", 1,
           holds=['the case left windows open: QWidget "Planted Window"',
                  "[  FAILED  ] PlantedOutcomes.LeavesAWindowOpenWhenAsked",
                  "the case left mouse buttons pressed (0x1)",
                  "[  FAILED  ] PlantedOutcomes.LeavesAButtonPressedWhenAsked",
                  "[       OK ] PlantedOutcomes.LeavesTextAndSettingsWhenAsked",
                  "[       OK ] PlantedOutcomes.StartsClean"])
    expect("a filter that matches no case", "PlantedOutcomes.NoSuchCase", "", 1,
           holds=['No case matches the filter "PlantedOutcomes.NoSuchCase": nothing ran'])

    # The CTest script of the program's groups: two cases a group, one case alone.
    shutil.rmtree(work, ignore_errors=True)
    os.makedirs(work)
    output = os.path.join(work, "groups.cmake")
    parameters = os.path.join(work, "parameters.cmake")
    with open(parameters, "w", encoding="utf-8") as f:
        for name, value in [("PREFIX", ""), ("LONG_REGEX", r"^PlantedOutcomes\.Passes$"),
                            ("CASE_LABELS", ""), ("ENVIRONMENT", ""), ("LABELS", ""),
                            ("EXECUTABLE", program), ("OUTPUT", output), ("GROUP_SIZE", "2"),
                            ("TIMEOUT", str(TIMEOUT)), ("SKIPPED_STATUS", str(SKIPPED_STATUS))]:
            f.write(f"set({name} [==[{value}]==])\n")
    result = subprocess.run([cmake, "-D", f"PARAMETERS={parameters}", "-P", groups_script],
                            stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True,
                            check=False)
    if result.returncode != 0:
        failures.append(f"QvTestGroups.cmake failed:\n{result.stdout}")
    else:
        with open(output, encoding="utf-8") as f:
            script = f.read()
        tests = re.findall(r"add_test\(\[==\[(.*?)\]==\]", script)
        properties = dict(re.findall(r"set_tests_properties\(\[==\[(.*?)\]==\] PROPERTIES(.*)\)",
                                     script))
        if len(tests) < 3:
            failures.append(f"expected groups and a case alone:\n{script}")
        for test in tests:
            said = properties.get(test, "")
            if f"TIMEOUT {TIMEOUT}" not in said or f"SKIP_RETURN_CODE {SKIPPED_STATUS}" not in said:
                failures.append(f"{test} has no timeout or skipped status:\n{script}")

    for failure in failures:
        print(failure)
    return 1 if failures else 0


if __name__ == "__main__":
    if len(sys.argv) != 5:
        print(__doc__.strip().splitlines()[2].strip(), file=sys.stderr)
        sys.exit(2)
    sys.exit(main(*sys.argv[1:]))
