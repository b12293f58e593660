#!/usr/bin/env python3
"""Plans the unity units of a target (pel_unity's GROUPS file) from its files' names.

In a unit, the files follow one another in one translation unit, so what a file declares for
itself alone reaches the files after it: the members of its unnamed namespace, its statics, its
namespace-level constants (internal linkage), the types and aliases it declares at namespace level,
its macros and its using-directives and -declarations. Two files clash when such a name of one is
named by the other (a second definition, or a call it could draw to itself); they go into
different units. A file whose own name a project header it does not include declares at the
program's namespace level stays alone (a unit's other file could bring that header in).

    cmake/unity_clashes.py TARGET FOLDER FILE.cpp...

writes FOLDER/UnityGroups.cmake (the files relative to FOLDER, the folder whose CMakeLists.txt
calls pel_unity), prints the units' sizes and the files left alone, and on stderr each clash.
The program's library: run in src/ with the area folders' files but app/main.cpp:

    cd src && ../cmake/unity_clashes.py pelmarin_app . $(ls {app,canvas,core,correction,items,media,menu,player,printing,scoreboard}/*.cpp | grep -v app/main.cpp)

It reads the files with universal-ctags; comments and strings are left out of the names a file
uses, and so are members reached through "." or "->", names qualified by a class or another
namespace, and a function's own parameters and locals.
"""
import json
import os
import re
import subprocess
import sys

TOP = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
HEADER_DIRS = ["src", "tools", "tests/common"]
BATCH = 8
# Kinds that declare a name at namespace level (members and locals are not file-level).
DECL_KINDS = {"function", "variable", "class", "struct", "union", "enum", "enumerator", "typedef", "alias"}


def ctags(paths):
    out = subprocess.run(
        ["ctags", "--output-format=json", "--fields=+{scope}{scopeKind}{kind}{file}", "--c++-kinds=+plz",
         "--extras=-{qualified}", "--language-force=C++", "-o", "-"] + paths,
        check=True, capture_output=True, text=True).stdout
    return [json.loads(line) for line in out.splitlines() if line.startswith("{")]


def strip_code(text):
    """The text without comments, string and character literals."""
    pattern = re.compile(r'//[^\n]*|/\*.*?\*/|R"([^(]*)\(.*?\)\1"|"(?:\\.|[^"\\\n])*"|\'(?:\\.|[^\'\\\n])*\'', re.S)
    return pattern.sub(lambda m: "\n" * m.group(0).count("\n") if m.group(0).startswith("/") else '""', text)


def used_names(text):
    """The identifiers a file names where namespace-level lookup could find them: all but members
    reached through "." or "->" and names qualified by another namespace or class than the
    program's; and every identifier (what a macro could reach)."""
    lookup, every = set(), set()
    for m in re.finditer(r"(\.|->|(\w+)\s*::)?\s*\b([A-Za-z_]\w*)", text):
        every.add(m.group(3))
        if not m.group(1) or m.group(2) == "pel":
            lookup.add(m.group(3))
    return lookup, every


def namespace_level(tag):
    """True for a tag declared at namespace level (or at file level), not inside a class or function."""
    return tag.get("scopeKind", "namespace") == "namespace" and not tag["name"].startswith("__anon")


def file_level_names(tags, text):
    """What a file declares for itself alone (its own entities), its macros, and the names it brings
    in from other namespaces by using-declarations, as (namespace, name)."""
    names, macros = set(), set()
    for tag in tags:
        kind, scope = tag["kind"], tag.get("scope", "")
        if kind == "macro":
            macros.add(tag["name"])
            continue
        if kind not in DECL_KINDS or kind == "enumerator" or tag["name"].startswith("__anon"):
            continue
        if not namespace_level(tag):
            continue
        in_unnamed = "__anon" in scope.split("::")[-1] if scope else False
        # A function defined in the file at namespace level without static has external linkage
        # and a declaration in a header: it meets no other file's in a unit.
        if in_unnamed or tag.get("file") or kind in ("class", "struct", "union", "enum", "typedef", "alias"):
            names.add(tag["name"])
        elif kind == "variable" and re.search(r"\b(const|constexpr|static)\b", tag.get("pattern", "")):
            names.add(tag["name"])
    # The values of an unscoped enum declared at file level reach the enum's namespace.
    file_enums = {(t.get("scope", "") + "::" + t["name"]).lstrip(":") for t in tags
                  if t["kind"] == "enum" and t["name"] in names
                  and not re.search(r"\benum\s+(class|struct)\b", t.get("pattern", ""))}
    names |= {t["name"] for t in tags if t["kind"] == "enumerator" and t.get("scope") in file_enums}
    # using-declarations at namespace level ("using a::b;") bring b in for the files after it.
    brought = {(m.group(1).split("::")[-1], m.group(2))
               for m in re.finditer(r"^using\s+(?!namespace\b)([\w:]+)::(\w+)\s*;", text, re.M)}
    return names, macros, brought


def using_directives(text):
    return set(re.findall(r"^\s*using\s+namespace\s+([\w:]+)\s*;", text, re.M))


def project_header_names():
    """The namespace-level names the project's headers declare: by header, for the names of the
    program's namespace and the global one, and by namespace (its last part), for the names a
    using-directive brings in."""
    headers = []
    for d in HEADER_DIRS:
        for root, _, files in os.walk(os.path.join(TOP, d)):
            headers += [os.path.join(root, f) for f in files if f.endswith(".h")]
    by_header, by_namespace = {}, {}
    for tag in ctags(headers):
        if tag["kind"] in DECL_KINDS and namespace_level(tag) and tag["kind"] != "enumerator":
            scope = tag.get("scope", "")
            if scope in ("", "pel"):
                by_header.setdefault(os.path.realpath(tag["path"]), set()).add(tag["name"])
            by_namespace.setdefault(scope.split("::")[-1], set()).add(tag["name"])
    return by_header, by_namespace


def included_headers(path, seen=None):
    """The project headers a file includes, directly or through others."""
    seen = set() if seen is None else seen
    text = open(path, encoding="utf-8", errors="replace").read()
    for name in re.findall(r'^\s*#\s*include\s+"([^"]+)"', text, re.M):
        for base in [os.path.dirname(path)] + [os.path.join(TOP, d) for d in ("src", "tools", "tests")]:
            candidate = os.path.realpath(os.path.join(base, name))
            if os.path.isfile(candidate):
                if candidate not in seen:
                    seen.add(candidate)
                    included_headers(candidate, seen)
                break
    return seen


def plan(folder, files):
    paths = [os.path.join(folder, f) for f in files]
    header_names, namespace_names = project_header_names()
    tags_by_path = {}
    for tag in ctags(paths):
        tags_by_path.setdefault(tag["path"], []).append(tag)
    own, macros, brought, uses, every = {}, {}, {}, {}, {}
    for f, p in zip(files, paths):
        code = strip_code(open(p, encoding="utf-8", errors="replace").read())
        own[f], macros[f], brought[f] = file_level_names(tags_by_path.get(p, []), code)
        # A using-directive brings every name its namespace's headers declare.
        for ns in using_directives(code):
            ns = ns.split("::")[-1]
            brought[f] |= {(ns, n) for n in namespace_names.get(ns, ())}
        uses[f], every[f] = used_names(code)
        # A name the file declares for a function's body (a parameter or a local) hides the
        # namespace's there: the file's own uses of it do not count.
        shadowed = {t["name"] for t in tags_by_path.get(p, []) if t["kind"] in ("local", "parameter")}
        uses[f] -= shadowed - own[f] - {n for _, n in brought[f]}
    reasons = {}
    must_alone = {}
    for f, p in zip(files, paths):
        # A name the file declares for itself and a header it does not include declares too:
        # a unit's other file may bring that header in, and the file's calls could go to it.
        included = included_headers(p)
        hits = set()
        for header, names in header_names.items():
            if header not in included:
                hits |= own[f] & names
        if hits:
            must_alone[f] = "declares " + ", ".join(sorted(hits)) + " as a project header does"

    def reaching(a, b):
        """The names of a that could reach b after it in a unit."""
        found = (own[a] & (uses[b] | own[b])) | (macros[a] & every[b])
        found |= {n for (ns, n) in brought[a] - brought[b] if n in uses[b] or n in own[b]}
        return found

    edges = {f: set() for f in files}
    for a in files:
        for b in files:
            if a >= b:
                continue
            shared = reaching(a, b) | reaching(b, a)
            if shared:
                edges[a].add(b)
                edges[b].add(a)
                reasons[(a, b)] = sorted(shared)
    # Files into units of at most BATCH, in the order given (a folder's files together, as they
    # share their headers), each into the first unit where it meets none of its clashes.
    units = []
    for f in files:
        if f in must_alone:
            continue
        for unit in units:
            if len(unit) < BATCH and not edges[f] & set(unit):
                unit.append(f)
                break
        else:
            units.append([f])
    singles = [u[0] for u in units if len(u) == 1]
    units = [u for u in units if len(u) > 1]
    return units, sorted(set(must_alone) | set(singles), key=files.index), must_alone, reasons


def write_groups(target, folder, units, alone, out):
    lines = [f"# The unity units of {target}, written by cmake/unity_clashes.py from the files' names:",
             "# no two files of a unit declare for themselves a name the other names (see the script).",
             f"# A file in none of them ({len(alone)} now, and every new file until the script runs",
             "# again) is compiled alone."]
    for i, unit in enumerate(units):
        lines.append(f"pel_unity_group({target} {i}")
        lines += [f"  {f}" for f in unit]
        lines.append(")")
    open(out, "w").write("\n".join(lines) + "\n")


def main():
    if len(sys.argv) < 4:
        sys.exit(__doc__)
    # In the order of their paths, whatever order they come in: a folder's files stay together.
    target, folder, files = sys.argv[1], sys.argv[2], sorted(set(sys.argv[3:]))
    units, alone, must_alone, reasons = plan(folder, files)
    write_groups(target, folder, units, alone, os.path.join(folder, "UnityGroups.cmake"))
    print(f"{target}: {sum(map(len, units))} files in {len(units)} units, {len(alone)} alone: {' '.join(alone)}")
    for f in files:
        if f in must_alone:
            print(f"# {f}: {must_alone[f]}", file=sys.stderr)
    for (a, b), names in sorted(reasons.items()):
        print(f"# {a} / {b}: {', '.join(names[:6])}", file=sys.stderr)


if __name__ == "__main__":
    main()
