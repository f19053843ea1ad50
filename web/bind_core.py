#!/usr/bin/env python3
"""Reads the page's contract with the core (core_api.h) and writes what follows from it: the list
of functions the module exports, the page's binding (one camel-case method per function, each JSON
result handed to a checker of its view when a test installs one), and, for the native test that
calls every entry point, the list of functions with their views."""
import re
import sys

DECLARATION = re.compile(
    r"^(void|int|KolmunText|KOLMUN_JSON\((\w+)\))\s+(kolmun_\w+)\(([^)]*)\);", re.M)
RESULTS = {"void": "null", "int": "'number'", "KolmunText": "'string'", "json": "'string'"}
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
    if len(sys.argv) != 5:
        sys.exit("usage: bind_core.py core_api.h EXPORTS.txt BINDING.js ENTRY_POINTS.h")
    header, exports, binding, entry_points = sys.argv[1:]
    functions = DECLARATION.findall(open(header, encoding="utf-8").read())
    if not functions:
        sys.exit(f"bind_core: no functions declared in {header}")
    with open(exports, "w", encoding="utf-8") as out:
        out.write("".join(f"_{name}\n" for _, _, name, _ in functions))
    methods = "\n".join(
        f"    {camel_case(name)}: bind('{name}', {RESULTS['json' if view else result]}, "
        f"[{', '.join(parameters(params))}], {repr(view) if view else 'null'}),"
        for result, view, name, params in functions)
    with open(binding, "w", encoding="utf-8") as out:
        out.write(f"""// The page's binding of the core, written by bind_core.py from core_api.h.
function bindKolmunCore(module) {{
  const check = globalThis.kolmunCheckView ?? ((view, value) => value);
  const bind = (name, result, args, view) => {{
    const call = module.cwrap(name, result, args);
    if (!view) {{
      return call;
    }}
    return (...values) => {{
      const parsed = JSON.parse(call(...values));
      return parsed === null ? null : check(view, parsed);
    }};
  }};
  return {{
{methods}
  }};
}}
""")
    with open(entry_points, "w", encoding="utf-8") as out:
        rows = "\n".join(f'    {{"{name}", "{view}"}},' for _, view, name, _ in functions)
        out.write(f"""// Every function of core_api.h with the view its JSON holds (empty when it gives no JSON),
// written by bind_core.py.
#pragma once

#include <string_view>
#include <utility>

inline constexpr std::pair<std::string_view, std::string_view> CORE_ENTRY_POINTS[] = {{
{rows}
}};
""")


if __name__ == "__main__":
    main()
