// Never ends; only the time limit stops it.
for (;;) {}
