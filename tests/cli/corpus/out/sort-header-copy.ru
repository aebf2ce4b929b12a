status 0
stdout 14
0	1	2
1	0	1

stderr 0

