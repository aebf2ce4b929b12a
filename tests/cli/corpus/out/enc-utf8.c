/* Expected tab-separated solution, 54 and -42: 7 + 8 = 15 bytes. */
status 0
stdout 15
1	0	54
0	1	-42

stderr 0

