status 0
stdout 15
1	0	-1
0	1	2

stderr 0

