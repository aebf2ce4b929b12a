/* A dependent row stays as zeros, so three rows are printed. */
status 0
stdout 19
1 0 -1
0 1 2
0 0 0

stderr 0

