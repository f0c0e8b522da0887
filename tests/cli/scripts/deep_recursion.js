// A runaway recursion: its innermost frames are listed, and the rest counted on one line.
function down(n) { return 1 + down(n + 1); }
down(0);
