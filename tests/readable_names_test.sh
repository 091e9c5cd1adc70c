#!/usr/bin/env bash
# Every test's name and parameter read as words: a parameter that gtest can
# only print as its bytes ("32-byte object <71-5C ...>", pointers included)
# would give the test another name in every build.
# Usage: readable_names_test.sh [EMULATOR...] -- PROGRAM...
set -u
runner=()
while [ $# -gt 0 ] && [ "$1" != "--" ]; do runner+=("$1"); shift; done
shift
bad=0
for program in "$@"; do
    list=$("${runner[@]}" "$program" --gtest_list_tests) || { echo "FAIL: $program --gtest_list_tests exited $?"; exit 1; }
    unreadable=$(grep -E -- "-byte object <" <<<"$list")
    if [ -n "$unreadable" ]; then
        echo "FAIL: $(basename "$program") has tests whose parameter prints as bytes:"
        echo "$unreadable" | head -5
        bad=1
    fi
done
[ $bad -eq 0 ] && echo "every parameterised test of $# programs has a readable name"
exit $bad
