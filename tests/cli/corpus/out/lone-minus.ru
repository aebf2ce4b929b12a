status 0
stdout 21
1 - 0 - -1
0 - 1 - 2

stderr 0

