#!/usr/bin/env bash
# The layer check on a small tree of its own: the includes it must refuse (a layer its row does
# not name, written plainly, with "../" or in angle brackets, and Qt's headers in every spelling
# outside a layer whose row names Qt) and those it must let pass.
# Usage: check-layers-test.sh CHECK_LAYERS
set -euo pipefail
check=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "check-layers-test: $*" >&2; exit 1; }

cat >"$work/table.md" <<'TABLE'
| layer | may use | what it holds |
|---|---|---|
| base | nothing | the bottom |
| model | base | above it |
| face | base, model, Qt | the top |
TABLE
mkdir -p "$work/src/base" "$work/src/model" "$work/src/face"

# One file, one include: the check's verdict on it.
verdict() {
  local layer=$1 line=$2
  rm -f "$work"/src/*/*.h
  printf '%s\n' "$line" >"$work/src/$layer/Unit.h"
  if "$check" "$work/src" "$work/table.md" >/dev/null 2>&1; then echo pass; else echo refused; fi
}

while IFS='|' read -r expected layer line; do
  [[ -n $expected ]] || continue
  got=$(verdict "$layer" "$line")
  [[ $got == "$expected" ]] || fail "$layer: $line: $got, expected $expected"
done <<'CASES'
pass|model|#include "base/Units.h"
pass|model|#include "Own.h"
pass|face|#include "model/Model.h"
pass|face|#include <QWidget>
pass|face|#include <QtCore/QObject>
pass|face|#include <qglobal.h>
pass|model|#include <vector>
pass|model|#include <gtest/gtest.h>
refused|base|#include "model/Model.h"
refused|model|#include "face/Face.h"
refused|model|#include "../face/Face.h"
refused|model|  #  include <face/Face.h>
refused|model|#include <QWidget>
refused|model|#include <QtCore/QObject>
refused|model|#include <qglobal.h>
refused|base|#include "./../model/Model.h"
CASES

# A folder that is not a layer of the table.
mkdir -p "$work/src/other"
echo '#include "base/Units.h"' >"$work/src/other/Unit.h"
if "$check" "$work/src" "$work/table.md" >/dev/null 2>&1; then
  fail "a folder outside the table passed"
fi
echo "check-layers-test: every case as expected"
