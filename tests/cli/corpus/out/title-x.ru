status 0
stdout 22
X2 X1 X3
1 0 -1
0 1 2

stderr 0

