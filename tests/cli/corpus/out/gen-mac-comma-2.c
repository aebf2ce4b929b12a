status 0
stdout 32
1	0	0	00	1	0	00	0	1	00	0	0	1
stderr 0

