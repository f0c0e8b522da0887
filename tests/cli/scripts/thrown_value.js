#!/usr/bin/env selvane-host
// A thrown value that is not an Error still names its line, counted from the "#!" line.
print("before");
var reason = "not an Error";

throw reason;
