#!/usr/bin/python3
"""Puts the site together: the page, the module, the data package, the manifest, the icons, the
policy pages and the service worker, whose cache is named after a hash of everything else so a
new build replaces the old one in the players' browsers.

usage: site.py ROOT BUILD_DIR SITE_DIR
"""
import gzip
import hashlib
import json
import os
import shutil
import sys

ICON_SIZES = [128, 256, 512]


def main():
    root, build, site = sys.argv[1:4]
    web = os.path.join(root, "web")
    tmp = site + ".tmp"
    shutil.rmtree(tmp, ignore_errors=True)
    os.makedirs(os.path.join(tmp, "icons"))
    os.makedirs(os.path.join(tmp, "pages"))

    def put(src, rel):
        if not os.path.isfile(src) or os.path.getsize(src) == 0:
            sys.exit(f"site: {src} is missing or empty")
        shutil.copyfile(src, os.path.join(tmp, rel))

    for name in ["index.html", "page.js", "page.css", "manifest.webmanifest"]:
        put(os.path.join(web, name), name)
    for name in ["velmora.js", "velmora.wasm"]:
        put(os.path.join(build, name), name)
    for name in ["velmora.data", "velmora-data.js"]:
        put(os.path.join(build, "package", name), name)
    for size in ICON_SIZES:
        put(os.path.join(root, "packaging", "icons", f"velmora-{size}.png"),
            f"icons/velmora-{size}.png")
    put(os.path.join(root, "packaging", "icons", "velmora.svg"), "icons/velmora.svg")
    pages = os.path.join(root, "resources", "pages")
    for name in sorted(os.listdir(pages)):
        if name.endswith(".html"):
            put(os.path.join(pages, name), f"pages/{name}")

    files = []
    for dirpath, _, names in os.walk(tmp):
        for n in names:
            files.append(os.path.relpath(os.path.join(dirpath, n), tmp))
    files.sort()
    digest = hashlib.sha256()
    for rel in files:
        digest.update(rel.encode() + b"\0")
        with open(os.path.join(tmp, rel), "rb") as f:
            digest.update(f.read())
    version = digest.hexdigest()[:16]

    with open(os.path.join(web, "sw.js"), encoding="utf-8") as f:
        sw = f.read()
    if "__VERSION__" not in sw or "__FILES__" not in sw:
        sys.exit("site: web/sw.js lacks its __VERSION__ / __FILES__ marks")
    # "./" is the folder's own address: the page as it is opened from the home screen.
    sw = sw.replace('"__VERSION__"', json.dumps(version))
    sw = sw.replace('["__FILES__"]', json.dumps(["./"] + files))
    with open(os.path.join(tmp, "sw.js"), "w", encoding="utf-8") as f:
        f.write(sw)
    with open(os.path.join(tmp, "version.txt"), "w") as f:
        f.write(version + "\n")

    shutil.rmtree(site, ignore_errors=True)
    os.replace(tmp, site)

    total = raw = 0
    rows = []
    for rel in files + ["sw.js", "version.txt"]:
        with open(os.path.join(site, rel), "rb") as f:
            data = f.read()
        z = len(gzip.compress(data, 9))
        rows.append((z, len(data), rel))
        total += z
        raw += len(data)
    print(f"site {version}: {len(rows)} files, {raw / 1e6:.2f} MB, {total / 1e6:.2f} MB gzip-compressed",
          file=sys.stderr)
    for z, n, rel in sorted(rows, reverse=True)[:6]:
        print(f"  {z / 1e6:7.3f} MB gzip  {n / 1e6:7.3f} MB  {rel}", file=sys.stderr)


if __name__ == "__main__":
    main()
