/* An empty field counts as 0: stderr notes it, status stays 0. */
status 0
stdout 12
1	0	1
0	1	2

stderr 118
tavrel-solve: пустых полей прочитано как 0: 1 (первое: строка 1, столбец 1)

