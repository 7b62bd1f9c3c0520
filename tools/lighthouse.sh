#!/usr/bin/env bash
# Scores a published page with Lighthouse in headless Chromium, and fails when
# it scores under 95 for performance or under 100 for accessibility or best
# practices.
#   tools/lighthouse.sh FOLDER [-- LIGHTHOUSE-ARGS...]
#   tools/lighthouse.sh PAGE.html [-- LIGHTHOUSE-ARGS...]
# FOLDER's index.html (or PAGE.html, with its folder) is served over HTTP
# from 127.0.0.1, as a web server would serve the folder: Lighthouse scores
# only pages loaded over HTTP, and a browser counts the local address as a
# secure origin. Lighthouse's own settings apply (a mobile phone on a slow
# network, simulated); arguments after -- go to Lighthouse, e.g.
# `-- --preset=desktop`.
# Lighthouse is installed with npm into the build folder (BUILD_DIR, default
# build), for checks only, pinned so that scores compare between runs.
# CHROME_PATH chooses the browser (default Debian's /usr/bin/chromium).
# LIGHTHOUSE_RUNS=N scores the page N times and judges the run of median
# performance, as Lighthouse advises: blocking time, and with it the
# performance score, varies with the machine's load (a run takes some 20 s).
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build_dir=${BUILD_DIR:-$here/build}
lighthouse_version=12.2.3
export CHROME_PATH=${CHROME_PATH:-/usr/bin/chromium}
runs=${LIGHTHOUSE_RUNS:-1}

target=${1:?usage: $0 FOLDER|PAGE.html [-- LIGHTHOUSE-ARGS...]}
shift
[ "${1:-}" = "--" ] && shift
if [ -d "$target" ]; then
    folder=$target
    page=index.html
else
    folder=$(dirname "$target")
    page=$(basename "$target")
fi
if [ ! -f "$folder/$page" ]; then
    echo "$0: no page $folder/$page" >&2
    exit 2
fi
[ -x "$CHROME_PATH" ] || { echo "$0: no browser at $CHROME_PATH (apt-get install chromium)" >&2; exit 2; }

tools_dir=$build_dir/lighthouse
lighthouse=$tools_dir/node_modules/.bin/lighthouse
installed=$(node -p "require('$tools_dir/node_modules/lighthouse/package.json').version" 2>/dev/null || true)
if [ "$installed" != "$lighthouse_version" ]; then
    command -v npm >/dev/null || { echo "$0: npm is needed to install Lighthouse" >&2; exit 2; }
    mkdir -p "$tools_dir"
    # --ignore-scripts: Lighthouse runs on the browser named above and needs
    # nothing fetched at install time.
    npm install --prefix "$tools_dir" --no-audit --no-fund --ignore-scripts \
        "lighthouse@$lighthouse_version" >&2
fi

work=$(mktemp -d)
server_pid=
cleanup() {
    local status=$?
    if [ -n "$server_pid" ]; then
        kill "$server_pid" 2>/dev/null || true
        wait "$server_pid" 2>/dev/null || true
    fi
    rm -rf "$work"
    exit "$status"
}
trap cleanup EXIT

# A web server on a port the system chooses, which it names on its first
# line: "Serving HTTP on 127.0.0.1 port 40123 (http://127.0.0.1:40123/) ...".
python3 -u -m http.server --bind 127.0.0.1 --directory "$folder" 0 >"$work/server.log" 2>&1 &
server_pid=$!
port=
for _ in $(seq 100); do
    port=$(sed -n 's/.* port \([0-9][0-9]*\) .*/\1/p' "$work/server.log" | head -n 1)
    [ -n "$port" ] && break
    sleep 0.1
done
[ -n "$port" ] || { echo "$0: the web server did not start" >&2; cat "$work/server.log" >&2; exit 2; }
page_url=$(python3 -c 'import sys, urllib.parse; print(urllib.parse.quote(sys.argv[1]))' "$page")
url=http://127.0.0.1:$port/$page_url

started=$(date +%s.%N)
reports=()
for run in $(seq "$runs"); do
    # --no-sandbox: Chromium's sandbox cannot start as root or in most
    # containers; the page is our own.
    "$lighthouse" "$url" --quiet --output=json --output-path="$work/report$run.json" \
        --only-categories=performance,accessibility,best-practices \
        --chrome-flags="--headless=new --no-sandbox --disable-gpu" "$@"
    reports+=("$work/report$run.json")
done
ended=$(date +%s.%N)

# The scores, and the audits that cost points, from the run of median
# performance.
node - "$started" "$ended" "${reports[@]}" <<'EOF'
const [started, ended, ...reports] = process.argv.slice(2);
const runs = reports.map((path) => JSON.parse(require('fs').readFileSync(path, 'utf8')));
runs.sort((a, b) => (a.categories.performance.score || 0) - (b.categories.performance.score || 0));
const lhr = runs[Math.floor(runs.length / 2)];
if (runs.length > 1)
    console.log(`Median of ${runs.length} runs; performance scores ` +
                runs.map((r) => Math.round((r.categories.performance.score || 0) * 100)).join(', '));
const goals = { performance: 95, accessibility: 100, 'best-practices': 100 };
let failed = false;
for (const [id, goal] of Object.entries(goals)) {
    const category = lhr.categories[id];
    const score = category.score === null ? null : Math.round(category.score * 100);
    const ok = score !== null && score >= goal;
    failed = failed || !ok;
    console.log(`${category.title}: ${score === null ? 'no score' : score} (goal ${goal})${ok ? '' : '  FAILED'}`);
    if (!ok) {
        for (const ref of category.auditRefs) {
            const audit = lhr.audits[ref.id];
            if (ref.weight > 0 && audit.score !== null && audit.score < 1)
            {
                console.log(`    ${audit.id}: ${audit.title}` +
                            (audit.displayValue ? ` (${audit.displayValue})` : ''));
                const items = (audit.details && audit.details.items) || [];
                for (const item of items.slice(0, 3)) {
                    const what = [item.description, item.url || (item.sourceLocation && item.sourceLocation.url), item.node && item.node.snippet]
                        .filter(Boolean).join(' ');
                    if (what)
                        console.log(`        ${what.slice(0, 160)}`);
                }
            }
        }
    }
}
const m = lhr.audits;
const shown = (id) => (m[id] && m[id].displayValue) || 'n/a';
console.log(`First contentful paint ${shown('first-contentful-paint')}, largest ${shown('largest-contentful-paint')}, ` +
            `blocking ${shown('total-blocking-time')}, layout shift ${shown('cumulative-layout-shift')}`);
console.log(`Lighthouse ran ${(ended - started).toFixed(1)} s in all on ${lhr.finalDisplayedUrl}`);
process.exit(failed ? 1 : 0);
EOF
