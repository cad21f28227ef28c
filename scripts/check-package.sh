#!/usr/bin/env bash
# Checks the Debian package made from an existing build (default: build/): its list
# of files and dependencies, its desktop entry, AppStream and MIME files, and that the
# program unpacked from it, away from the build tree, starts with the data beside it
# in the user's language unless a marker file in the preferences folder says otherwise.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
id=org.example.qibstudy.QibStudy
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cpack --config "$build/CPackConfig.cmake" -G DEB -B "$work/package" > "$work/cpack.log" ||
  { cat "$work/cpack.log"; exit 1; }
deb=$(echo "$work"/package/qibstudy_*.deb)

echo "-- files of $(basename "$deb")"
dpkg-deb --fsys-tarfile "$deb" | tar -t | sed 's|^\./|/|' | grep -v '/$' | sort > "$work/files"
icons=/usr/share/icons/hicolor
sort > "$work/expected" <<LIST
/usr/bin/qibstudy
/usr/bin/qibstudy-store
/usr/libexec/qibstudy/qibstudy-store-gui
/usr/share/applications/$id.desktop
/usr/share/metainfo/$id.metainfo.xml
/usr/share/mime/packages/$id.xml
/usr/share/qibstudy/faceLib.vpref
/usr/share/doc/qibstudy/copyright
/usr/share/doc/qibstudy/changelog.gz
/usr/share/man/man1/qibstudy.1.gz
/usr/share/man/man1/qibstudy-store.1.gz
/usr/share/man/fr/man1/qibstudy.1.gz
/usr/share/man/fr/man1/qibstudy-store.1.gz
$icons/scalable/apps/$id.svg
$icons/48x48/apps/$id.png
$icons/256x256/apps/$id.png
$icons/scalable/mimetypes/application-x-qibstudy-document.svg
$icons/48x48/mimetypes/application-x-qibstudy-document.png
$icons/256x256/mimetypes/application-x-qibstudy-document.png
$icons/scalable/mimetypes/application-x-qibstudy-planner.svg
$icons/48x48/mimetypes/application-x-qibstudy-planner.png
$icons/256x256/mimetypes/application-x-qibstudy-planner.png
LIST
diff -u "$work/expected" "$work/files"

echo "-- lintian"
# Every error and warning fails the check.
lintian --fail-on error,warning "$deb"

echo "-- dependencies"
depends=$(dpkg-deb -f "$deb" Depends)
echo "$depends"
for needed in libqt6widgets6 libqt6network6 libqt6svg6 libc6 qt6-qpa-plugins; do
  grep -q "$needed" <<< "$depends" || { echo "missing dependency: $needed"; exit 1; }
done

root=$work/root
dpkg-deb -x "$deb" "$root"
echo "-- desktop entry and AppStream component"
desktop-file-validate "$root/usr/share/applications/$id.desktop"
appstreamcli validate --no-net "$root/usr/share/metainfo/$id.metainfo.xml"

echo "-- document types"
mkdir -p "$work/mime/packages"
cp "$root/usr/share/mime/packages/$id.xml" "$work/mime/packages/"
XDG_DATA_HOME="$work" update-mime-database "$work/mime"
cp "$root/usr/share/qibstudy/faceLib.vpref" "$work/essay.stu"
cp "$root/usr/share/qibstudy/faceLib.vpref" "$work/plan.agda"
cp "$root/usr/share/qibstudy/faceLib.vpref" "$work/library"
printf 'not a store file' > "$work/other"
for pair in essay.stu:application/x-qibstudy-document plan.agda:application/x-qibstudy-planner \
  library:application/x-qibstudy-store; do
  file=${pair%%:*} type=${pair#*:}
  found=$(XDG_DATA_HOME="$work" XDG_DATA_DIRS=/usr/share gio info -a standard::content-type \
    "$work/$file" | sed -n 's/.*standard::content-type: //p')
  [ "$found" = "$type" ] || { echo "$file is $found, not $type"; exit 1; }
done
found=$(XDG_DATA_HOME="$work" XDG_DATA_DIRS=/usr/share gio info -a standard::content-type \
  "$work/other" | sed -n 's/.*standard::content-type: //p')
[ "$found" != application/x-qibstudy-store ] || { echo "any file taken for a store file"; exit 1; }

echo "-- the unpacked program starts"
start() {  # LANG, then the expected language
  local out
  out=$(env -u LANGUAGE -u LC_ALL -u LC_MESSAGES LANG="$1" HOME="$work/home" \
    XDG_CONFIG_HOME="$work/home/.config" XDG_RUNTIME_DIR="$work" QT_QPA_PLATFORM=offscreen \
    "$root/usr/bin/qibstudy" --check-start 2> "$work/stderr") || { cat "$work/stderr"; exit 1; }
  echo "LANG=$1: $out"
  grep -q "language $2, 1 document(s) open, data in $root/usr/share/qibstudy\$" <<< "$out" ||
    { echo "expected language $2 and the unpacked data"; exit 1; }
}
start fr_FR.UTF-8 fr
start en_US.UTF-8 en
mkdir -p "$work/home/.config/qibstudy"
touch "$work/home/.config/qibstudy/EN.ok"
start fr_FR.UTF-8 en

echo "-- the unpacked store tool finds its helper"
"$root/usr/bin/qibstudy-store" check "$root/usr/share/qibstudy/faceLib.vpref"
"$root/usr/bin/qibstudy-store" outline tests/fixtures/project.stu > "$work/outline.json" ||
  { echo "outline through the unpacked helper failed"; exit 1; }
