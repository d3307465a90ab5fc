#!/usr/bin/env bash
# Checks the commit-msg hook on a table of subjects: each line is "pass" or "fail", a tab and
# the message's first line. Run by scripts/test.sh.
set -euo pipefail
hook="$(dirname "$0")/commit-msg"
message=$(mktemp)
trap 'rm -f "$message"' EXIT
failed=0
while IFS=$'\t' read -r want subject; do
    printf '%s\n\nWhy it is needed.\n' "$subject" >"$message"
    if bash "$hook" "$message" 2>/dev/null; then got=pass; else got=fail; fi
    if [ "$got" != "$want" ]; then
        echo "test-commit-msg: the hook says $got, not $want, to: $subject" >&2
        failed=1
    fi
done <<'CASES'
pass	Start the end-to-end tests' X servers in one helper
pass	Bring the clock window back from the tray
pass	Pass the data folder to the mover; embed the icon
pass	Focus the list and process its keys
pass	Proceed with a save the disk refused once
pass	Let a subject of seventy-two characters pass, as the length rule says so
fail	Let a subject of seventy-three characters fail, as the length rule orders
pass	Say "Tolvena je už spustený" when a start finds one running, in its box
fail	Added the tray's menu
fail	Adds the tray's menu
fail	Adding the tray's menu
fail	Tests: empty the taskbar clock record
fail	The event window takes the keyboard back
fail	A sound file is read without blocking
fail	add the tray's menu
fail	ci-sanitize: say which folder it builds in
fail	Add the tray's menu.
pass	Merge branch 'ci' into main, with the hook, the one X server helper, and more
pass	fixup! Add the tray's menu
pass	squash! Add the tray's menu
pass	Revert "Add the tray's menu, which a long subject of seventy characters had"
CASES

# Git hands the hook the message with its comments; a blank first line and comments are skipped.
printf '\n# Please enter the commit message\nAdded the menu\n' >"$message"
if bash "$hook" "$message" 2>/dev/null; then
    echo "test-commit-msg: the hook passed a subject below the comments" >&2
    failed=1
fi
[ "$failed" -eq 0 ] && echo "test-commit-msg: the hook judged every subject as it should"
exit "$failed"
