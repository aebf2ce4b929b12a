status 0
stdout 24
1	0	1,5	3
eq0	1	0,5	0
eq
stderr 0

