#!/usr/bin/env python3
"""Reads the page's contract with the core (core_api.h) and writes what follows from it: the list
of functions the module exports and the page's binding, one camel-case method per function."""
import re
import sys

DECLARATION = re.compile(r"^(void|int|KolmunText|KolmunJson)\s+(kolmun_\w+)\(([^)]*)\);", re.M)
RESULTS = {"void": "null", "int": "'number'", "KolmunText": "'string'", "KolmunJson": "'string'"}
ARGUMENTS = {"int": "'number'", "KolmunText": "'string'"}


def parameters(text):
    text = " ".join(text.split())
    if text in ("", "void"):
        return []
    types = []
    for parameter in text.split(","):
        kind = parameter.split()[0]
        if kind not in ARGUMENTS:
            sys.exit(f"bind_core: no binding for a parameter of type {kind}")
        types.append(ARGUMENTS[kind])
    return types


def camel_case(name):
    head, *rest = name[len("kolmun_"):].split("_")
    return head + "".join(word.title() for word in rest)


def main():
    if len(sys.argv) != 4:
        sys.exit("usage: bind_core.py core_api.h EXPORTS.txt BINDING.js")
    header, exports, binding = sys.argv[1:]
    functions = DECLARATION.findall(open(header, encoding="utf-8").read())
    if not functions:
        sys.exit(f"bind_core: no functions declared in {header}")
    with open(exports, "w", encoding="utf-8") as out:
        out.write("".join(f"_{name}\n" for _, name, _ in functions))
    methods = "\n".join(
        f"    {camel_case(name)}: bind('{name}', {RESULTS[result]}, "
        f"[{', '.join(parameters(params))}], {'true' if result == 'KolmunJson' else 'false'}),"
        for result, name, params in functions)
    with open(binding, "w", encoding="utf-8") as out:
        out.write(f"""// The page's binding of the core, written by bind_core.py from core_api.h.
function bindKolmunCore(module) {{
  const bind = (name, result, args, json) => {{
    const call = module.cwrap(name, result, args);
    return json ? (...values) => JSON.parse(call(...values)) : call;
  }};
  return {{
{methods}
  }};
}}
""")


if __name__ == "__main__":
    main()
