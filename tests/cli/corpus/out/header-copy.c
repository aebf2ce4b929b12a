status 0
stdout 24
X2	X1	X3
1	0	2
0	1	1

stderr 0

