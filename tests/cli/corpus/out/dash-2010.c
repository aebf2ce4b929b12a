/* Expected space-separated solution, -9 and 6, with nothing on stderr. */
status 0
stdout 13
1 0 -9
0 1 6

stderr 0

