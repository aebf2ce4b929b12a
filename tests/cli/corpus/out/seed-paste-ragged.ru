status 0
stdout 22
1	0	-1
0	1	2
0	0	0

stderr 0

