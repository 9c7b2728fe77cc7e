#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""How the window's concerns reach each other, counted from the sources.

  tools/count_concerns.py [--top DIR] [--max-edges N] [--no-cycles]
                          [--no-peer-null-checks] [--edges]

A concern is a class defined in a header under mainwindow/ (the pure
station library mainwindow/station/ and the generated forms aside) that is
not an interface (a class of pure virtual functions) and not MainWindow.

A directed edge A -> B means code in A's files reaches B:
  - through the record of peers (`concerns.x` / `m_concerns.x`, x a field
    of type B);
  - through a member of A (pointer, reference, unique_ptr, QPointer) whose
    type is B or an interface that B implements;
  - through an interface A holds that the window implements, when the
    window's implementation of one of its functions names B (a Host hop);
  - through a question: a signal of A with an argument A reads back (a
    reference that is not const), when the window's connection of it names
    B, which answers;
  - through readings: a record of functions nested in A that the window
    fills, when what it puts there names B (or calls a function of the
    window that does).
A's files are the header that defines A and every source file most of
whose qualified definitions are A's.

A peer reference is one use of such a record field or member in A's
files; a peer null check is one of them tested for null (`if (p)`,
`if (!p)`, `p &&`, `p ?`, `p == nullptr`, ...). Subscriptions are the
`connect` calls in concern files whose sender is the station state.

With the limits given, the script exits 1 when a figure is over its
limit, naming it; `.ci/run` runs it so that the road stays one way."""
import argparse
import os
import re
import sys
from collections import defaultdict

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))

IDENT = r"[A-Za-z_]\w*"


def strip_comments(text):
    text = re.sub(r"/\*.*?\*/", lambda m: "\n" * m.group(0).count("\n"), text, flags=re.S)
    text = re.sub(r"//[^\n]*", "", text)
    # String literals hold words that look like code ("m_host" in a log text).
    return re.sub(r'"(?:\\.|[^"\\\n])*"', '""', text)


def matching_brace(text, open_at, pair="{}"):
    depth = 0
    for i in range(open_at, len(text)):
        c = text[i]
        if c == pair[0]:
            depth += 1
        elif c == pair[1]:
            depth -= 1
            if depth == 0:
                return i
    return len(text) - 1


def sources(top):
    base = os.path.join(top, "mainwindow")
    found = []
    for folder, dirs, files in os.walk(base):
        rel = os.path.relpath(folder, base)
        if rel == "station" or rel.startswith("station" + os.sep):
            continue
        dirs.sort()
        for name in sorted(files):
            if name.endswith((".h", ".cpp")):
                path = os.path.join(folder, name)
                with open(path, encoding="utf-8") as f:
                    found.append((os.path.relpath(path, top), strip_comments(f.read())))
    return found


CLASS_HEAD = re.compile(r"\b(class|struct)\s+(?:KOVA_\w+\s+)?(" + IDENT + r")\s*(?:final\s*)?"
                        r"(:[^{;]*)?\{")


def class_bodies(text):
    """Every class or struct definition, nested ones named Outer::Inner."""
    out = []

    def walk(segment, offset, outer):
        pos = 0
        while True:
            m = CLASS_HEAD.search(segment, pos)
            if not m:
                return
            # "enum class X {" is not a class.
            if re.search(r"\benum\s*$", segment[max(0, m.start() - 8):m.start()]):
                pos = m.end()
                continue
            name = m.group(2)
            full = outer + "::" + name if outer else name
            open_at = m.end() - 1
            close_at = matching_brace(segment, open_at)
            body = segment[open_at + 1:close_at]
            out.append((full, m.group(3) or "", body, outer))
            walk(body, offset + open_at + 1, full)
            pos = close_at + 1

    walk(text, 0, "")
    return out


def direct_body(body):
    """A class body without the bodies of the classes nested in it."""
    out = []
    pos = 0
    while True:
        m = CLASS_HEAD.search(body, pos)
        if not m:
            out.append(body[pos:])
            return "".join(out)
        out.append(body[pos:m.start()])
        pos = matching_brace(body, m.end() - 1) + 1


def bases_of(base_text):
    names = []
    for part in base_text.lstrip(":").split(","):
        words = [w for w in re.findall(r"[\w:]+", part) if w not in ("public", "private",
                                                                      "protected", "virtual")]
        if words:
            names.append(words[-1])
    return names


MEMBER = re.compile(r"(?:std::unique_ptr<\s*|QPointer<\s*|std::shared_ptr<\s*)?"
                    r"(?:const\s+)?(" + IDENT + r"(?:::" + IDENT + r")*)\s*(?:const\s*)?>?\s*"
                    r"(?:const\s*)?([*&])?\s*(?:const\s+)?(" + IDENT + r")\s*(?:\{[^;{}]*\})?\s*;")


def members(body):
    """(type, name) of each data member that could hold a peer."""
    found = []
    for stmt in direct_body(body).split(";"):
        stmt = stmt.strip() + ";"
        if "(" in stmt or stmt.startswith(("using", "typedef", "friend", "enum", "static")):
            continue
        stmt = re.sub(r"^(?:public|private|protected|signals|Q_SIGNALS)\s*:\s*", "", stmt)
        m = MEMBER.fullmatch(stmt)
        if m:
            found.append((m.group(1), m.group(3), bool(m.group(2)) or "<" in stmt))
    return found


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    ap.add_argument("--top", default=ROOT)
    ap.add_argument("--max-edges", type=int)
    ap.add_argument("--no-cycles", action="store_true")
    ap.add_argument("--no-peer-null-checks", action="store_true")
    # Limits that only hold the line while the mesh is taken apart: no
    # change may add to the concerns in a cycle or to the null checks.
    ap.add_argument("--max-in-cycle", type=int)
    ap.add_argument("--max-peer-null-checks", type=int)
    ap.add_argument("--edges", action="store_true", help="list every edge with its road")
    args = ap.parse_args()

    files = sources(args.top)
    classes = {}  # name -> (bases, body, file)
    for path, text in files:
        if not path.endswith(".h"):
            continue
        for full, base_text, body, _outer in class_bodies(text):
            classes.setdefault(full, (bases_of(base_text), body, path))

    def short(name):
        return name.split("::")[-1]

    def is_interface(name):
        body = direct_body(classes[name][1])
        return "= 0;" in re.sub(r"\s+", " ", body).replace("=0;", "= 0;")

    interfaces = {n for n in classes if is_interface(n)}
    def has_functions(name):
        return re.search(r"\b~?" + IDENT + r"\s*\([^;]*\)\s*(?:const\s*)?(?:override\s*)?[;{]",
                         direct_body(classes[name][1])) is not None

    # A record of plain fields (the record of peers among them) is no concern.
    concerns = {n for n, (_b, _body, path) in classes.items()
                if "::" not in n and n not in interfaces and n != "MainWindow"
                and has_functions(n)}

    # Who implements what: interface -> classes deriving from it.
    implementers = defaultdict(set)
    for name, (bases, _body, _path) in classes.items():
        for b in bases:
            for iface in interfaces:
                if b == iface or iface.endswith("::" + b) and b != short(iface) or b == iface:
                    implementers[iface].add(name)
            if b in interfaces:
                implementers[b].add(name)

    def resolve_type(t, context):
        """A type name as written in `context`'s class to a known class."""
        if t in classes:
            return t
        if context and context + "::" + t in classes:
            return context + "::" + t
        tails = [n for n in classes if n.endswith("::" + t)]
        return tails[0] if len(tails) == 1 else None

    # The record of peers: field -> concern.
    record_fields = {}
    for name, (_bases, body, _path) in classes.items():
        if short(name) == "WindowConcerns":
            # The windows the record carries (waterfall, fast plot) are
            # peers too, though not concerns: held and checked the same way.
            for t, field, _p in members(body):
                record_fields[field] = t

    # Which class owns each file.
    owner = {}
    for path, text in files:
        if path.endswith(".h"):
            defined = [n for n, (_b, _body, p) in classes.items() if p == path and "::" not in n]
            stem = os.path.splitext(os.path.basename(path))[0].replace("_", "").lower()
            named = [n for n in defined if n.lower() == stem]
            pick = named or [n for n in defined if n in concerns] or defined
            if pick:
                owner[path] = pick[0]
        else:
            counts = defaultdict(int)
            for m in re.finditer(r"^[^\n;{}#]*?\b(" + IDENT + r")::~?" + IDENT + r"\s*\(", text,
                                 re.M):
                if m.group(1) in classes:
                    counts[m.group(1)] += 1
            if counts:
                owner[path] = max(counts, key=lambda k: (counts[k], k))

    # The peers each concern holds: member name -> (roads, targets).
    def peer_members(cname):
        held = {}
        for full in [cname] + [n for n in classes if n.startswith(cname + "::")]:
            for t, field, indirect in members(classes[full][1]):
                target = resolve_type(t, cname)
                if target is None or not indirect and target not in interfaces:
                    continue
                if target in concerns and target != cname:
                    held[field] = ("member", {target})
                elif target in interfaces:
                    impl = {c for c in implementers[target] if c != cname}
                    held[field] = ("interface " + target, impl)
                elif short(target) == "WindowConcerns":
                    held[field] = ("record", set())
        return held

    # The window's implementations: function name -> concerns its body names.
    window_members = {}
    if "MainWindow" in classes:
        for t, field, _p in members(classes["MainWindow"][1]):
            target = resolve_type(t, "MainWindow")
            if target in concerns:
                window_members[field] = target
    window_reaches = defaultdict(set)
    for path, text in files:
        if owner.get(path) != "MainWindow" or not path.endswith(".cpp"):
            continue
        for m in re.finditer(r"\bMainWindow::(~?" + IDENT + r")\s*\([^;{]*?\)\s*(?:const\s*)?"
                             r"(?:override\s*)?\{", text):
            body = text[m.end() - 1:matching_brace(text, m.end() - 1)]
            reached = set()
            for field, target in window_members.items():
                if re.search(r"\b" + field + r"\b", body):
                    reached.add(target)
            for field, target in record_fields.items():
                if re.search(r"\bconcerns\s*\.\s*" + field + r"\b", body):
                    reached.add(target)
            window_reaches[m.group(1)] |= reached

    def interface_functions(iface):
        return set(re.findall(r"\b(" + IDENT + r")\s*\([^;]*\)\s*(?:const\s*)?=\s*0\s*;",
                              direct_body(classes[iface][1])))

    edges = defaultdict(set)  # (a, b) -> roads
    references = 0
    null_checks = 0
    null_sites = []
    subscriptions = 0
    concern_files = defaultdict(list)
    for path, text in files:
        if owner.get(path) in concerns:
            concern_files[owner[path]].append((path, text))

    for cname in sorted(concerns):
        held = peer_members(cname)
        for path, text in concern_files[cname]:
            peer_exprs = []
            for field, target in record_fields.items():
                if target != cname:
                    peer_exprs.append((r"\b(?:m_)?concerns\s*\.\s*" + field + r"\b", "record",
                                       {target}))
            for field, (road, targets) in held.items():
                if road == "record":
                    continue
                peer_exprs.append((r"(?<![\w.>])" + field + r"\b(?!\s*[({]\s*\w[^;]*\)\s*[,{])",
                                   road, targets))
                if road.startswith("interface ") and "MainWindow" in implementers[road[10:]]:
                    iface = road[10:]
                    for fn in interface_functions(iface):
                        for b in window_reaches.get(fn, ()):
                            if b != cname:
                                used = re.search(r"\b" + field + r"\s*(?:\.|->)\s*" + fn + r"\b",
                                                 text)
                                if used:
                                    edges[(cname, b)].add("window via " + iface + "::" + fn)
            for pattern, road, targets in peer_exprs:
                uses = [m for m in re.finditer(pattern, text)]
                if path.endswith(".h"):
                    # A declaration is not a use.
                    uses = [m for m in uses
                            if not re.match(r"\s*[;{=]", text[m.end():m.end() + 3])]
                if not uses:
                    continue
                references += len(uses)
                for b in targets:
                    if b != cname and b in concerns:
                        edges[(cname, b)].add(road)
                for m in uses:
                    before = text[max(0, m.start() - 40):m.start()]
                    after = text[m.end():m.end() + 14]
                    tested = (re.search(r"(?:if\s*\(|&&|\|\||\(|return|[^=!<>]=)\s*!?\s*$", before)
                              and re.match(r"\s*(?:\)|&&|\|\||\?|[=!]=\s*nullptr)", after)) or \
                        re.match(r"\s*[=!]=\s*nullptr", after)
                    if tested:
                        null_checks += 1
                        line = text.count("\n", 0, m.start()) + 1
                        null_sites.append(f"{path}:{line}")
            subscriptions += len(re.findall(r"\bconnect\s*\(\s*&?\s*(?:m_)?state\b", text))

    # Questions: a concern's signal with an argument it reads back (a
    # reference that is not const), answered by whatever the window connects
    # to it. The answer comes from the concern the connection names, so the
    # asking concern reaches it as surely as through a member.
    questions = {}  # (concern, signal)
    for cname in concerns:
        body = direct_body(classes[cname][1])
        for sec in re.finditer(r"\b(?:signals|Q_SIGNALS)\s*:(.*?)(?=\b(?:public|private|protected)"
                               r"\b[^:]*:|$)", body, re.S):
            for sig in re.finditer(r"\bvoid\s+(" + IDENT + r")\s*\(([^)]*)\)", sec.group(1)):
                params = [q.strip() for q in sig.group(2).split(",")]
                if any("&" in q and not re.match(r"(?:const\b|\w[\w:<>, ]*\bconst\s*&)", q)
                       for q in params):
                    questions[(cname, sig.group(1))] = True
    local_decl = re.compile(r"\b(" + IDENT + r")\s*\*\s*(?:const\s+)?(" + IDENT + r")\s*=")
    for path, text in files:
        if owner.get(path) != "MainWindow" or not path.endswith(".cpp"):
            continue
        locals_ = {name: t for t, name in local_decl.findall(text) if t in concerns}
        for m in re.finditer(r"\bconnect\s*\(", text):
            call = text[m.end() - 1:matching_brace(text, m.end() - 1, "()") + 1]
            sm = re.search(r"&\s*(" + IDENT + r")::(" + IDENT + r")\b", call)
            if not sm or (sm.group(1), sm.group(2)) not in questions:
                continue
            asker = sm.group(1)
            rest = call[sm.end():]
            named = {t for f, t in window_members.items() if re.search(r"\b" + f + r"\b", rest)}
            named |= {t for v, t in locals_.items() if re.search(r"\b" + v + r"\b", rest)}
            for b in named:
                if b != asker:
                    edges[(asker, b)].add("window answers " + asker + "::" + sm.group(2))

    # Readings: a record of functions nested in a concern, which the window
    # fills when it makes the concern. Each function the window puts there
    # answers from whatever it names, so the concern reaches that as surely
    # as through a Host.
    readings = set()
    for name, (_bases, body, _path) in classes.items():
        outer = name.rsplit("::", 1)[0] if "::" in name else None
        if outer in concerns and "std::function" in direct_body(body):
            readings.add(name)
    window_functions = set(window_reaches)
    for path, text in files:
        if owner.get(path) != "MainWindow" or not path.endswith(".cpp"):
            continue
        for full in readings:
            asker, record = full.rsplit("::", 1)
            for m in re.finditer(r"\b" + re.escape(asker) + r"::" + record + r"\b[^;{(]*\{", text):
                filled = text[m.end() - 1:matching_brace(text, m.end() - 1) + 1]
                named = {t for f, t in window_members.items() if re.search(r"\b" + f + r"\b", filled)}
                for fn in window_functions:
                    if re.search(r"(?<![\w.>])" + fn + r"\s*\(", filled):
                        named |= window_reaches[fn]
                for b in named:
                    if b != asker:
                        edges[(asker, b)].add("window fills " + full)

    graph = defaultdict(set)
    for a, b in edges:
        graph[a].add(b)

    # Tarjan's strongly connected components.
    index = {}
    low = {}
    stack = []
    on_stack = set()
    components = []
    counter = [0]
    sys.setrecursionlimit(10000)

    def connect(v):
        index[v] = low[v] = counter[0]
        counter[0] += 1
        stack.append(v)
        on_stack.add(v)
        for w in sorted(graph[v]):
            if w not in index:
                connect(w)
                low[v] = min(low[v], low[w])
            elif w in on_stack:
                low[v] = min(low[v], index[w])
        if low[v] == index[v]:
            comp = []
            while True:
                w = stack.pop()
                on_stack.discard(w)
                comp.append(w)
                if w == v:
                    break
            components.append(sorted(comp))

    for v in sorted(concerns):
        if v not in index:
            connect(v)
    cycles = [c for c in components if len(c) > 1]
    in_cycles = sum(len(c) for c in cycles)
    largest = max((len(c) for c in cycles), default=0)
    linked = {a for a, _b in edges} | {b for _a, b in edges}

    print(f"concerns: {len(concerns)} ({len(linked)} linked to another)")
    print(f"directed edges between concerns: {len(edges)}")
    print(f"concerns in a cycle: {in_cycles} (largest cycle {largest})")
    print(f"peer references: {references}")
    print(f"peer null checks: {null_checks}")
    print(f"subscriptions to the station state: {subscriptions}")
    if args.edges:
        for (a, b), roads in sorted(edges.items()):
            print(f"  {a} -> {b}: {', '.join(sorted(roads))}")
        for comp in cycles:
            print("  cycle: " + " ".join(comp))
        for site in null_sites:
            print("  null check: " + site)

    over = []
    if args.max_edges is not None and len(edges) > args.max_edges:
        over.append(f"{len(edges)} edges between concerns, at most {args.max_edges}")
    if args.no_cycles and cycles:
        over.append("concerns in a cycle: " + "; ".join(" ".join(c) for c in cycles))
    if args.max_in_cycle is not None and in_cycles > args.max_in_cycle:
        over.append(f"{in_cycles} concerns in a cycle, at most {args.max_in_cycle}")
    if args.max_peer_null_checks is not None and null_checks > args.max_peer_null_checks:
        over.append(f"{null_checks} null checks of peers, at most {args.max_peer_null_checks}")
    if args.no_peer_null_checks and null_checks:
        over.append(f"{null_checks} null checks of peers: " + ", ".join(null_sites[:10]))
    for text in over:
        print("count_concerns: " + text, file=sys.stderr)
    return 1 if over else 0


if __name__ == "__main__":
    sys.exit(main())
