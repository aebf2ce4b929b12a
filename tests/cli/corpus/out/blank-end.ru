status 0
stdout 13
1 0 -1
0 1 2

stderr 0

