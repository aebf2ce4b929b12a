status 0
stdout 37
X3 X1 X2 X4
1 0 0 0
0 1 0 -1
0 0 1 2

stderr 0

