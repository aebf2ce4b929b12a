status 0
stdout 14
1	0	2
0	1	1

stderr 0

