#!/usr/bin/env bash
# check_library_shape.sh LIBRARY: exit 0 when LIBRARY has the shape a phone app needs, else
# print every way it differs and exit 1:
# - it exports exactly JNI_OnLoad and the three native callbacks of the bridge class;
# - it leaks no C++ symbol and needs no shared C++ runtime (libstdc++, libc++, libgcc_s);
# - every LOAD segment is aligned to 16 KiB (phones with 16 KiB pages load it);
# - full RELRO: relocations bound at load (BIND_NOW or FLAGS_1 NOW) and a GNU_RELRO segment;
# - the stack is not executable (a GNU_STACK segment without E);
# - its code uses the stack protector (calls __stack_chk_fail).
set -uo pipefail
library=$1
failures=0
fail() {
  echo "library shape: $*"
  failures=$((failures + 1))
}

expected_exports="JNI_OnLoad
Java_com_tavrin_extensionss_GameUtilsJNI_nativeAddBooster
Java_com_tavrin_extensionss_GameUtilsJNI_nativeAddCoint
Java_com_tavrin_extensionss_GameUtilsJNI_onShowAdsFinished"
exports=$(nm -D --defined-only "$library" | awk '{print $NF}' | sort)
if [ "$exports" != "$expected_exports" ]; then
  fail "exports $(echo "$exports" | wc -l) symbols, not just the four entry points; the first: $(echo "$exports" | grep -vxF "$expected_exports" | head -5 | tr '\n' ' ')"
fi

needed=$(readelf -dW "$library" | awk '/\(NEEDED\)/ {print $NF}' | tr -d '[]')
if grep -Eq '^(libstdc\+\+|libc\+\+|libgcc_s)' <<<"$needed"; then
  fail "needs a shared C++ runtime: $(echo "$needed" | tr '\n' ' ')"
fi

segments=$(readelf -lW "$library")
aligns=$(echo "$segments" | awk '$1 == "LOAD" {print $NF}')
misaligned=""
for align in $aligns; do
  [ $((align)) -ge 16384 ] || misaligned+="$align "
done
if [ -z "$aligns" ] || [ -n "$misaligned" ]; then
  fail "LOAD segments not aligned to 16 KiB: ${misaligned:-no LOAD segment}"
fi
if ! grep -q '^ *GNU_RELRO' <<<"$segments"; then
  fail "no GNU_RELRO segment"
fi
stack=$(echo "$segments" | awk '$1 == "GNU_STACK"')
if [ -z "$stack" ]; then
  fail "no GNU_STACK segment (the stack would be executable)"
elif grep -q 'RWE' <<<"$stack"; then
  fail "the stack is executable: $stack"
fi

dynamic=$(readelf -dW "$library")
if ! grep -Eq '\(FLAGS\).*BIND_NOW|\(FLAGS_1\).*NOW|\(BIND_NOW\)' <<<"$dynamic"; then
  fail "relocations are not bound at load (no BIND_NOW, no FLAGS_1 NOW)"
fi

undefined=$(nm -D --undefined-only "$library")
if ! grep -q '__stack_chk_fail' <<<"$undefined"; then
  fail "no stack protector (no call of __stack_chk_fail)"
fi

[ "$failures" -eq 0 ] && echo "library shape: $library is fine"
[ "$failures" -eq 0 ]
