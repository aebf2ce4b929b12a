status 0
stdout 28
1;0;0
0;1;0
0;0;1
0;0;0

stderr 0

