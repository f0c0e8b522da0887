// Prints until the time limit stops it: the run keeps only the first 64 KiB of its output.
for (;;) print("line");
