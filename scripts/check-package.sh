#!/usr/bin/env bash
# Makes the Debian package, checks it with lintian (errors fail), installs it into a clean
# Debian 12 root made by debootstrap and runs both installed programs there.
# Needs root (debootstrap, chroot) and the network (Debian's mirror).
#   scripts/check-package.sh [ROOT]   ROOT: a clean root to reuse (copied, never changed)
set -euo pipefail
cd "$(dirname "$0")/.."
need=()
command -v lintian >/dev/null || need+=(lintian)
command -v debootstrap >/dev/null || need+=(debootstrap)
if ((${#need[@]})); then
    DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${need[@]}"
fi
scripts/package.sh
deb=$(ls -1 build-package/kvalitor_*.deb | tail -1)

echo "== lintian $deb"
lintian --fail-on error "$deb"

clean=${1:-build-package/debian12-clean}
if [[ ! -x $clean/bin/sh ]]; then
    debootstrap --variant=minbase bookworm "$clean" http://deb.debian.org/debian
fi
root=build-package/debian12-try
rm -rf "$root"
cp -a "$clean" "$root"
cp /etc/resolv.conf "$root/etc/resolv.conf"
cp "$deb" "$root/tmp/"
name=$(basename "$deb")
chroot "$root" /usr/bin/env DEBIAN_FRONTEND=noninteractive bash -c "
    apt-get update -qq && apt-get install -y -qq --no-install-recommends /tmp/$name >/dev/null
    kvalitor-cli --version
    kvalitor --version
    test -f /usr/share/man/man1/kvalitor-cli.1.gz
    test -f /usr/share/applications/kvalitor.desktop
    ls /usr/lib/*/kvalitor/libkvalitor_printing.so /usr/lib/*/kvalitor/libkvalitor_results.so
    ls /usr/share/kvalitor/samples/"
echo "== the package installs and runs in a clean Debian 12 root"
