status 0
stdout 24
1 X0 X0
0 X1 X0
0 X0 X1

stderr 0

