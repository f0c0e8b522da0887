#!/usr/bin/env python3
"""Splits one callgrind profile of script messages between the module and the host.

Usage: callgrind_split.py PROFILE MESSAGES MODULE_OBJECT

Prints one line of numbers per message: all instructions, the module's own (its code plus the
library code it calls itself, such as the allocator), and the module's calls of the allocator.
"""
import re
import sys

ALLOCATORS = re.compile(r"^(operator new|malloc$|calloc$|realloc$)")


def split(path, module_object):
    total = own = allocations = 0
    ob = fn = None
    call_ob = call_fn = None
    call_count = None  # set by calls=, consumed by the cost line that follows
    with open(path) as profile:
        for line in profile:
            line = line.rstrip("\n")
            if line.startswith("summary:"):
                total = int(line.split()[1])
            elif line.startswith("ob="):
                ob = line[3:]
            elif line.startswith("fn="):
                fn = line[3:]
            elif line.startswith("cob="):
                call_ob = line[4:]
            elif line.startswith("cfn="):
                call_fn = line[4:]
            elif line.startswith("calls="):
                call_count = int(line[6:].split()[0])
            elif line and (line[0].isdigit() or line[0] in "+-*"):
                cost = int(line.split()[1]) if len(line.split()) > 1 else 0
                if call_count is not None:
                    callee_ob = call_ob if call_ob is not None else ob
                    if ob == module_object:
                        # Library code the module runs itself; calls into the host stay the host's.
                        if callee_ob != module_object and not callee_ob.endswith("/selvane_bench"):
                            own += cost
                        if ALLOCATORS.match(call_fn or ""):
                            allocations += call_count
                    call_count = None
                    call_ob = call_fn = None
                elif ob == module_object:
                    own += cost
    return total, own, allocations


def main():
    path, messages, module_object = sys.argv[1], int(sys.argv[2]), sys.argv[3]
    total, own, allocations = split(path, module_object)
    print(f"{total / messages:.0f} {own / messages:.0f} {allocations / messages:.2f}")


if __name__ == "__main__":
    main()
