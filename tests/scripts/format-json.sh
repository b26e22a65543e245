#!/usr/bin/env bash
# The template layout: a value that fits in 100 columns stays on one line, a longer one is
# broken member by member; a second run changes nothing; --check names a stray file without
# touching it; a broken or ambiguous file is reported and left as it is.
set -euo pipefail
tool=$1/scripts/format-json.py
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "format-json: $*" >&2; exit 1; }

cat >"$work/t.json" <<'JSON'
{"name": "GK9", "rect": {"stretch": true}, "components": [{"type": "Text", "text": "一二三四五六七八九十", "fontSize": 46, "bold": true, "color": "#5A3E2B"}],
 "children": [{"name": "bg",
   "rect": {"stretch": true}}]}
JSON
cat >"$work/want.json" <<'JSON'
{
  "name": "GK9",
  "rect": {"stretch": true},
  "components": [
    {"type": "Text", "text": "一二三四五六七八九十", "fontSize": 46, "bold": true, "color": "#5A3E2B"}
  ],
  "children": [{"name": "bg", "rect": {"stretch": true}}]
}
JSON
cp "$work/t.json" "$work/stray.json"
set +e
out=$(python3 "$tool" --check "$work/stray.json"); rc=$?
set -e
[ "$rc" -eq 1 ] && [ "$out" = "$work/stray.json" ] || fail "--check: status $rc, said '$out'"
cmp -s "$work/t.json" "$work/stray.json" || fail "--check changed the file"

python3 "$tool" "$work/t.json"
diff -u "$work/want.json" "$work/t.json" || fail "unexpected layout"
cp "$work/t.json" "$work/again.json"
python3 "$tool" "$work/again.json"
cmp -s "$work/t.json" "$work/again.json" || fail "a second run changed the file"
python3 "$tool" --check "$work/t.json" || fail "--check rejects a formatted file"

for bad in '{"a": 1, "a": 2}' '{"a": NaN}' '{"a": [1, 2}'; do
  printf '%s\n' "$bad" >"$work/bad.json"
  set +e
  python3 "$tool" "$work/bad.json" 2>"$work/err"; rc=$?
  set -e
  [ "$rc" -eq 2 ] || fail "'$bad': status $rc, not 2"
  grep -q "bad.json" "$work/err" || fail "'$bad': the message does not name the file"
  [ "$(cat "$work/bad.json")" = "$bad" ] || fail "'$bad' was rewritten"
done
echo "format-json: ok"
