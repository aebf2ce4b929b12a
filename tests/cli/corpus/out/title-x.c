/* Cells are split by " x"; the last row, 0 = 1, still exits 0. */
status 0
stdout 24
1 x0 x0
0 x1 x0
0 x0 x1

stderr 0

