/* The last row reads 0 = 1, yet status stays 0. */
status 0
stdout 18
1 0 0
0 1 0
0 0 1

stderr 0

