#!/usr/bin/env bash
# The README's cost block has the shape scripts/measure-cost.sh prints, so
# that its output pastes over it: the same first and last lines, the same
# table header and the same rows, in order.
# Usage: cost_block_test.sh <source folder>
set -uo pipefail
SRC="$1"
failures=0
fail() { echo "FAILED: $*"; failures=$((failures + 1)); }

# The block in the README and the here-document the script prints.
readme="$(sed -n '/^<!-- cost:/,/^<!-- \/cost -->/p' "$SRC/README.md")"
script="$(sed -n '/^cat <<EOF$/,/^EOF$/p' "$SRC/scripts/measure-cost.sh" | sed '1d;$d')"
[ -n "$readme" ] || fail "README.md has no cost block"
[ -n "$script" ] || fail "scripts/measure-cost.sh prints no block"

# Table rows: the first cell of each (figures differ, names must not);
# the header and the alignment row whole. Backquotes escaped in the
# here-document are plain in the README.
shape() { sed 's/\\`/`/g' | awk -F'|' '/^\|/ { if (NR == 0 || $2 ~ /^-+$/ || $2 == " step ") print; else print $2 }'; }
if [ "$(shape <<<"$readme")" != "$(shape <<<"$script")" ]; then
  fail "the README's cost table has other rows than the script's:
README:
$(shape <<<"$readme")
script:
$(shape <<<"$script")"
fi
for which in first last; do
  pick() { if [ "$which" = first ]; then head -n 1; else tail -n 1; fi; }
  [ "$(pick <<<"$readme")" = "$(pick <<<"$script")" ] ||
    fail "the README's cost block does not $which-line match the script's: $(pick <<<"$readme")"
done
# The size line and the date line the script writes.
grep -q '^`build/` then takes .* MB\.$' <<<"$readme" || fail "the README's cost block has no size line"
grep -q '^Measured ' <<<"$script" || fail "the script writes no date"
grep -q 'load average' <<<"$script" || fail "the script writes no load average"

if [ $failures -ne 0 ]; then
  echo "$failures check(s) failed"
  exit 1
fi
echo "all checks passed"
