#!/usr/bin/env bash
# Checks the built Windows module on the build machine, without running it:
#   pe_check.sh OBJDUMP WINDRES MODULE [TYPE|NAME ...]
# PE32+ DLL; exports exactly GetPluginFactory, InitDll and ExitDll by plain name; imports only
# system DLLs; the version record; the named resources, all US English.
set -euo pipefail
objdump=$1
windres=$2
module=$3
shift 3

failures=0
checks=0
fail()
{
    echo "FAILED: $*"
    failures=$((failures + 1))
}
expect()
{
    checks=$((checks + 1))
    if ! grep -qxF -- "$2" <<<"$3"; then
        fail "$1: expected line '$2'"
    fi
}

headers=$("$objdump" -p "$module")
expect "format" "$module:     file format pei-x86-64" "$headers"
grep -q $'^Magic\t\t\t020b\t(PE32+)$' <<<"$headers" || fail "not PE32+"
grep -q $'^\tDLL$' <<<"$headers" || fail "not a DLL"
checks=$((checks + 2))

exports=$(sed -n '/^\[Ordinal\/Name Pointer\] Table/,/^$/p' <<<"$headers" |
    sed -n 's/^\t\[ *[0-9]*\] //p' | sort | tr '\n' ' ')
checks=$((checks + 1))
[ "$exports" = "ExitDll GetPluginFactory InitDll " ] || fail "exports are '$exports'"
checks=$((checks + 1))
grep -q "^Name .* vorn.vst3$" <<<"$headers" || fail "export table does not name vorn.vst3"

# Windows' own DLLs only: a mingw runtime DLL (libstdc++, libgcc_s, libwinpthread) or a library
# of ours would have to ship beside the module, and hosts do not look there.
system_dlls=" advapi32.dll comctl32.dll comdlg32.dll d2d1.dll d3d11.dll dwmapi.dll dwrite.dll \
dxgi.dll gdi32.dll gdiplus.dll imm32.dll kernel32.dll msimg32.dll msvcrt.dll ole32.dll \
oleaut32.dll opengl32.dll shell32.dll shlwapi.dll user32.dll uxtheme.dll version.dll \
windowscodecs.dll winmm.dll "
imports=$(sed -n 's/^\tDLL Name: //p' <<<"$headers")
checks=$((checks + 1))
[ -n "$imports" ] || fail "no imports found"
for dll in $imports; do
    checks=$((checks + 1))
    case "$system_dlls" in
    *" ${dll,,} "*) ;;
    *) fail "imports $dll, which is not a system DLL" ;;
    esac
done

rc=$("$windres" -i "$module" -O rc)
expect "version" " FILEVERSION 2, 1, 4, 121" "$rc"
expect "version" " PRODUCTVERSION 2, 1, 4, 121" "$rc"
expect "version" " FILETYPE 0x2" "$rc"
expect "version" '    BLOCK "040004E4"' "$rc"
expect "version" '    VALUE "Translation", 0x400, 1252' "$rc"
checks=$((checks + 1))
[ "$(grep -c 'BLOCK "0' <<<"$rc")" -eq 1 ] || fail "more than one string table"
while IFS='|' read -r key value; do
    expect "version" "      VALUE \"$key\", \"$value\"" "$rc"
done <<'EOF'
FileVersion|2.1.4.121
ProductVersion|2.1.4.121
OriginalFilename|vorn.vst3
FileDescription|VORNVORN VST3-SDK
InternalName|VORNVORN VST3-SDK
ProductName|VORNVORN VST3-SDK
CompanyName|Dorvane Post
LegalTrademarks|VST is a trademark of Steinberg Media Technologies GmbH
EOF

# windres prints each resource's type and name in a comment, and LANGUAGE only when it changes.
listing=$(awk '
    /^\/\* Type: / { type = $3; gsub(/"/, "", type) }
    /Name: / { name = $0; sub(/.*Name: /, "", name); sub(/\.  \*\/$/, "", name); gsub(/"/, "", name);
               pending = 1; next }
    /^LANGUAGE / { language = $2 " " $3 }
    pending && /^(LANGUAGE|BEGIN|1 VERSIONINFO)/ {
        if (/^LANGUAGE /) { language = $2 " " $3 }
        print type "|" name "|" language; pending = 0 }
' <<<"$rc")
expect "resource" "version|1|9, 1" "$listing"
for resource in "$@"; do
    expect "resource" "$resource|9, 1" "$listing"
done
checks=$((checks + 1))
[ "$(wc -l <<<"$listing")" -eq $(($# + 1)) ] || fail "resources beyond the expected ones: $listing"

echo "$((checks - failures)) passed, $failures failed"
[ "$failures" -eq 0 ]
