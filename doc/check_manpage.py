"""Checks that the manual page and the README tell the same: every message with its exit status,
and the table of line texts and their values. Exits 1 and says what differs."""

import re
import sys


def readme_tables(text):
    """The rows of each Markdown table, as lists of cells with their backticks removed."""
    tables, rows = [], []
    for line in text.splitlines() + [""]:
        if line.startswith("|"):
            cells = [c.strip().replace("`", "") for c in line.strip().strip("|").split("|")]
            if not all(set(c) <= set("-") for c in cells):
                rows.append(cells)
        elif rows:
            tables.append(rows)
            rows = []
    return tables


def man_words(arguments):
    """The text of an mdoc line's arguments: macros dropped, quotes removed, as rendered."""
    words = re.findall(r'"[^"]*"|\S+', arguments)
    text = " ".join(w.strip('"') for w in words if w not in ("Li", "Sy"))
    return re.sub(r"\s+([,.])", r"\1", text).replace("\\-", "-")


def man_table(text):
    """The rows of the page's first column list."""
    body = text.split(".Bl -column", 1)[1].split(".El", 1)[0]
    rows = []
    for line in body.splitlines():
        if line.startswith(".It "):
            rows.append([man_words(c) for c in line[4:].split(" Ta ")])
    return rows


def man_diagnostics(text):
    """Each message of the DIAGNOSTICS section and the exit status its entry gives."""
    section = text.split(".Sh DIAGNOSTICS", 1)[1].split(".Sh ", 1)[0]
    found = {}
    for entry in section.split("\n.It ")[1:]:
        name, _, rest = entry.partition("\n")
        status = re.search(r"exit status (\d)", rest)
        found[name.strip()] = status.group(1) if status else None
    return found


def main(readme_path, page_path):
    readme = open(readme_path, encoding="utf-8").read()
    page = open(page_path, encoding="utf-8").read()
    tables = readme_tables(readme)
    messages = next(t for t in tables if t[0][:1] == ["it prints"])
    lines = next(t for t in tables if t[0][:1] == ["line text"])
    problems = []
    diagnostics = man_diagnostics(page)
    for message, _, status in messages[1:]:
        if diagnostics.get(message) != status:
            problems.append(f"message {message!r}: README says exit status {status}, the page"
                            f" says {diagnostics.get(message)}")
    for message in diagnostics.keys() - {m for m, *_ in messages[1:]}:
        problems.append(f"message {message!r} is on the page but not in the README")
    if [r[:2] for r in lines[1:]] != man_table(page)[1:]:
        problems.append("the line table differs:\n  README: " + repr([r[:2] for r in lines[1:]])
                        + "\n  page:   " + repr(man_table(page)[1:]))
    for p in problems:
        print(p)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1], sys.argv[2]))
