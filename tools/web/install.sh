#!/usr/bin/env bash
# Installs the Debian packages the web build needs and makes Debian's source packages reachable:
# the deb-src entries are derived from this machine's own configured archive (same URIs, suites
# and keyring) into a list of their own, so no archive address lives in the repository.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
as_root() { if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi; }

# The packages first: the derivation below needs python3, which a minimal system may lack.
"$here/../install_packages.sh" "$here/packages.txt"

src_list=/etc/apt/sources.list.d/sugarspin-web-src.sources
if ! apt-get source --print-uris -qq zlib >/dev/null 2>&1; then
  tmp="$(mktemp)"
  python3 - "$tmp" <<'PY'
import glob, re, sys
stanzas = []
for path in sorted(glob.glob('/etc/apt/sources.list.d/*.sources')):
    if 'sugarspin-web-src' in path:
        continue
    for block in re.split(r'\n\s*\n', open(path).read()):
        fields = {}
        for line in block.splitlines():
            if line.startswith('#') or ':' not in line:
                continue
            key, value = line.split(':', 1)
            fields[key.strip()] = value.strip()
        if 'deb' in fields.get('Types', '').split() and fields.get('Enabled', 'yes') != 'no':
            stanzas.append(fields)
try:
    for line in open('/etc/apt/sources.list'):
        parts = line.split('#', 1)[0].split()
        if len(parts) >= 4 and parts[0] == 'deb':
            options = {}
            if parts[1].startswith('['):
                while not parts[1].endswith(']'):
                    parts[1:3] = [parts[1] + ' ' + parts[2]]
                for opt in parts[1].strip('[]').split():
                    k, _, v = opt.partition('=')
                    options[k] = v
                parts.pop(1)
            fields = {'URIs': parts[1], 'Suites': parts[2], 'Components': ' '.join(parts[3:])}
            if 'signed-by' in options:
                fields['Signed-By'] = options['signed-by']
            stanzas.append(fields)
except FileNotFoundError:
    pass
with open(sys.argv[1], 'w') as out:
    for fields in stanzas:
        out.write('Types: deb-src\n')
        for key in ('URIs', 'Suites', 'Components', 'Signed-By'):
            if key in fields:
                out.write(f'{key}: {fields[key]}\n')
        out.write('\n')
PY
  as_root install -m 644 "$tmp" "$src_list"
  rm -f "$tmp"
  as_root apt-get update -qq
fi

